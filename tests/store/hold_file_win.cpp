// Holds the file named on its command line open for reading and writing without
// sharing it, as the game may while it runs, until its standard input ends. Says
// "held" on its standard output once it holds the file.
#include <cstdio>
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    HANDLE file = ::CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    std::fputs("held", stdout);
    std::fflush(stdout);
    char rest[64];
    while (std::fread(rest, 1, sizeof rest, stdin) > 0) {
    }
    ::CloseHandle(file);
    return 0;
}
