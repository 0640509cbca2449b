/*
 * Ties the shared state to a borrowed platform, which must outlive it.
 */
#include "app/Program.h"

namespace kardyl {

Program::Program(Platform& desktop) : platform(desktop) {}

Program::~Program() = default;

}  // namespace kardyl
