// xlsim's automation objects: Application, Workbooks, Workbook, Worksheet and Range, each an
// IDispatch that serves its members by name with the kinds Excel gives them.  An instance (what one
// CoCreateInstance gives) keeps its workbooks in memory, journals every Invoke and, when its last
// object is released, the cells of each workbook.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace xlsim {

// Read from xlsim.ini beside xlsim.exe at every creation (section [xlsim]).
struct Settings {
    std::filesystem::path journalDir;  // JournalDir: empty = xlsim's folder; relative: below it
    bool refuseCreate = false;         // RefuseCreate=1: the class object refuses to create
    int failAtCall = 0;                // FailAtCall=N: the Nth Invoke of an instance fails
    HRESULT failWith = 0;              // FailWith=0x...: that code; 0: an exception with a description
    int hangAtCall = 0;                // HangAtCall=N: the Nth Invoke of an instance hangs
    int hangForMs = 0;                 // HangFor=ms: for that long, then it is served; 0: for good
};
Settings readSettings();

// The server's life: objects and locks alive.  When both reach 0 the server quits after a short
// linger, during which a new creation keeps it.
void objectCreated();
void objectDestroyed();
void lockServer(bool lock);
bool serverIdle();

struct Cell {
    std::string format = "G/標準";
    std::string value;
    bool hasValue = false;
    bool writtenAsText = false;  // the format was "@" when the value came
};

struct Workbook {
    std::string name;
    std::map<std::pair<int, int>, Cell> cells;  // (row, column) of its one sheet, "Sheet1"
};

struct Instance {
    int id = 0;
    Settings settings;
    int calls = 0;
    bool visible = false;
    std::vector<Workbook> workbooks;
    int active = -1;  // index of the active workbook

    void journal(const std::string& line) const;
    ~Instance();  // journals the workbooks and "released"
};

// A new Application object of a new instance (reference count 1).
IDispatch* createApplication(const Settings& settings);

// "A1" for (1, 1).
std::string cellAddress(int row, int column);
// "a1" or "XFD1048576" to (row, column); false for anything else.
bool parseAddress(const std::string& address, int& row, int& column);

// A block of cells, corners included.
struct Area {
    int row1, column1, row2, column2;
};

}  // namespace xlsim
