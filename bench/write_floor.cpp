// The floor of unpacking under Wine: what writing the files of an archive costs by itself.  Writes
// COUNT files named A1-00000.dwg ... into DEST (made once), each with SAMPLE's bytes: create, write,
// set the time, close, and nothing else.  Prints "floor_ms", the time from the first folder creation
// to the last file closed.
//   write_floor.exe DEST SAMPLE COUNT
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: write_floor DEST SAMPLE COUNT\n");
        return 2;
    }
    const std::wstring dest = argv[1];
    std::ifstream in(argv[2], std::ios::binary);
    const std::vector<char> body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int count = static_cast<int>(std::wcstol(argv[3], nullptr, 10));
    FILETIME time{};
    SYSTEMTIME st{2020, 1, 3, 1, 0, 0, 0, 0};
    SystemTimeToFileTime(&st, &time);

    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t0);
    CreateDirectoryW(dest.c_str(), nullptr);
    for (int i = 0; i < count; ++i) {
        wchar_t name[32];
        std::swprintf(name, 32, L"\\A1-%05d.dwg", i);
        HANDLE h = CreateFileW((dest + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return 1;
        DWORD done = 0;
        WriteFile(h, body.data(), static_cast<DWORD>(body.size()), &done, nullptr);
        SetFileTime(h, nullptr, nullptr, &time);
        CloseHandle(h);
    }
    QueryPerformanceCounter(&t1);
    std::printf("floor_ms %.1f\n",
                1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart));
    return 0;
}
