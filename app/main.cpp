#include <csignal>

#include "app/ProgramRun.h"

int main(int argc, char** argv) {
  // A save past the file-size limit then fails with an error box instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  return kardyl::runProgram(argc, argv);
}
