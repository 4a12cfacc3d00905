// A stand-in program for tests of starting other programs: writes each of its
// arguments on a line of the file named by its first argument after the program name.
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::ofstream out(argv[1]);
    for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
    return 0;
}
