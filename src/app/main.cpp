#include "shell/Application.h"

// KOVA_CG: no command-line argument is read.
int main(int argc, char** argv) { return LancerKOVA(argc, argv); }
