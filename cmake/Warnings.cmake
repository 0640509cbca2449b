# Every target of the project compiles with the same strict warnings. They are errors only where
# the project's own scripts and CI ask for it (KARDYL_WERROR): a user's or a packager's compiler
# may warn about things ours does not, and that must not stop their build.
option(KARDYL_WERROR "Treat compiler warnings as errors (development and CI)" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(KARDYL_WERROR)
  add_compile_options(-Werror)
endif()
