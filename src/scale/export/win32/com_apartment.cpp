#include "scale/export/win32/com_apartment.h"

#include <objbase.h>
#include <windows.h>

namespace scale::win32 {

// S_FALSE (already initialised on this thread) also needs its CoUninitialize.
ComApartment::ComApartment() : entered_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
    if (entered_) CoUninitialize();
}

}  // namespace scale::win32
