# Every target of the project compiles with the same strict warnings. They are errors only where
# the project's own scripts and CI ask for it (KARDYL_WERROR): a user's or a packager's compiler
# may warn about things ours does not, and that must not stop their build.
option(KARDYL_WERROR "Treat compiler warnings as errors (development and CI)" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(KARDYL_WERROR)
  add_compile_options(-Werror)
  # g++ 12 at -O3 takes std::string's own appends for overlapping copies (GCC bug 105329): with
  # that compiler -Wrestrict stays a warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-error=restrict)
  endif()
endif()
