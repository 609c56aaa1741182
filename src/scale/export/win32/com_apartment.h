// COM for the UI thread: one apartment-threaded initialisation for the program's life.  Dravex makes
// one in wWinMain before its windows and lets it go after the message loop; the automation calls of
// the Excel export, the shell's link object and the folder browser all run in it.
#pragma once

namespace scale::win32 {

class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // False when the thread could not enter an apartment (it is in a multithreaded one already).
    bool entered() const { return entered_; }

private:
    bool entered_ = false;
};

}  // namespace scale::win32
