#include "app/Program.h"

#include <cassert>

namespace kardyl {

namespace {
Program* current = nullptr;
}  // namespace

Program::Program(Platform& desktop) : platform(desktop) {
  assert(current == nullptr);
  current = this;
}

Program::~Program() {
  current = nullptr;
}

Program& program() {
  assert(current != nullptr);
  return *current;
}

}  // namespace kardyl
