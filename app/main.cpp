#include "app/Startup.h"

int main(int argc, char** argv) {
  return kardyl::runProgram(argc, argv);
}
