// The main function of a benchmark program that has none of its own (see bench_run.h).
#include "bench_run.h"

int main(int argc, char** argv) { return BenchRunAll(argc, argv); }
