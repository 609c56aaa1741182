#include "scale/export/win32/dispatch_automation.h"

#include "base/error.h"
#include "base/utf8.h"
#include "desk/win32/wide.h"

#include <oleauto.h>

#include <cstdio>
#include <vector>

namespace scale::win32 {

namespace {

std::string systemMessage(HRESULT code) {
    wchar_t* buffer = nullptr;
    DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    if (n && buffer) text = base::trim(desk::fromWide(std::wstring_view(buffer, n)));
    if (buffer) LocalFree(buffer);
    return text;
}

// VARIANTs that own what they hold, for the arguments of one call.
class Arguments {
public:
    // In the order the call names them; Invoke wants them last to first.
    explicit Arguments(const std::vector<AutomationArg>& args) : values_(args.size()) {
        for (std::size_t i = 0; i < args.size(); ++i) set(values_[args.size() - 1 - i], args[i]);
    }
    ~Arguments() {
        for (VARIANT& v : values_) VariantClear(&v);
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    DISPPARAMS params(bool propertyPut) {
        DISPPARAMS p{};
        p.rgvarg = values_.empty() ? nullptr : values_.data();
        p.cArgs = static_cast<UINT>(values_.size());
        if (propertyPut) {
            p.rgdispidNamedArgs = &putId_;
            p.cNamedArgs = 1;
        }
        return p;
    }

private:
    static void set(VARIANT& v, const AutomationArg& a) {
        VariantInit(&v);
        if (const bool* b = std::get_if<bool>(&a)) {
            v.vt = VT_BOOL;
            v.boolVal = *b ? VARIANT_TRUE : VARIANT_FALSE;
        } else if (const int* i = std::get_if<int>(&a)) {
            v.vt = VT_I4;
            v.lVal = *i;
        } else if (const TextGrid* g = std::get_if<TextGrid>(&a)) {
            v.parray = textArray(*g);
            v.vt = VT_ARRAY | VT_VARIANT;
        } else {
            v.vt = VT_BSTR;
            v.bstrVal = bstr(std::get<std::string>(a));
        }
    }

    static BSTR bstr(const std::string& text) {
        std::wstring w = desk::toWide(text);
        BSTR b = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
        if (!b) throw std::bad_alloc();
        return b;
    }

    // A two-dimensional array of strings, row first and both from 1, as a range's Value takes it.
    static SAFEARRAY* textArray(const TextGrid& rows) {
        const std::size_t columns = rows.empty() ? 0 : rows.front().size();
        SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows.size()), 1}, {static_cast<ULONG>(columns), 1}};
        SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
        if (!array) throw std::bad_alloc();
        HRESULT hr = S_OK;
        for (std::size_t r = 0; r < rows.size() && SUCCEEDED(hr); ++r)
            for (std::size_t c = 0; c < columns && c < rows[r].size() && SUCCEEDED(hr); ++c) {
                std::wstring w = desk::toWide(rows[r][c]);
                VARIANT cell;
                VariantInit(&cell);
                cell.vt = VT_BSTR;
                cell.bstrVal = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
                LONG at[2] = {static_cast<LONG>(r + 1), static_cast<LONG>(c + 1)};
                hr = cell.bstrVal ? SafeArrayPutElement(array, at, &cell) : E_OUTOFMEMORY;  // copies it
                VariantClear(&cell);
            }
        if (FAILED(hr)) {
            SafeArrayDestroy(array);
            throw std::bad_alloc();
        }
        return array;
    }

    std::vector<VARIANT> values_;
    DISPID putId_ = DISPID_PROPERTYPUT;
};

class DispatchObject : public AutomationObject {
public:
    explicit DispatchObject(IDispatch* object) : object_(object) {}  // takes over the reference
    ~DispatchObject() override { object_->Release(); }
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    std::unique_ptr<AutomationObject> call(const std::string& member,
                                           const std::vector<AutomationArg>& args) override {
        // Late binding names no kind for a call with a result: servers take it as either.
        return invoke(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
    }
    std::unique_ptr<AutomationObject> get(const std::string& member,
                                          const std::vector<AutomationArg>& args) override {
        return invoke(member, DISPATCH_PROPERTYGET, args);
    }
    void put(const std::string& member, const AutomationArg& value) override {
        invoke(member, DISPATCH_PROPERTYPUT, {value});
    }

private:
    DISPID memberId(const std::string& member) {
        std::wstring name = desk::toWide(member);
        LPOLESTR names[] = {name.data()};
        DISPID id = DISPID_UNKNOWN;
        HRESULT hr = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(hr)) throw base::Error(automationErrorText(hr, nullptr));
        return id;
    }

    std::unique_ptr<AutomationObject> invoke(const std::string& member, WORD kind,
                                             const std::vector<AutomationArg>& args) {
        DISPID id = memberId(member);
        Arguments arguments(args);
        const bool propertyPut = kind == DISPATCH_PROPERTYPUT;
        DISPPARAMS params = arguments.params(propertyPut);
        VARIANT result;
        VariantInit(&result);
        EXCEPINFO exception{};
        UINT badArgument = 0;
        HRESULT hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params,
                                     propertyPut ? nullptr : &result, &exception, &badArgument);
        if (FAILED(hr)) {
            VariantClear(&result);
            throw base::Error(automationErrorText(hr, &exception));
        }
        if (result.vt == VT_DISPATCH && result.pdispVal)
            return std::make_unique<DispatchObject>(result.pdispVal);
        VariantClear(&result);
        return nullptr;
    }

    IDispatch* object_;
};

}  // namespace

std::unique_ptr<AutomationObject> DispatchAutomation::create(const std::string& progId) {
    CLSID id;
    if (FAILED(CLSIDFromProgID(desk::toWide(progId).c_str(), &id))) return nullptr;
    IDispatch* object = nullptr;
    HRESULT hr = CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch,
                                  reinterpret_cast<void**>(&object));
    if (FAILED(hr) || !object) return nullptr;
    return std::make_unique<DispatchObject>(object);
}

std::string automationErrorText(HRESULT result, EXCEPINFO* info) {
    std::string text;
    HRESULT code = result;
    if (result == DISP_E_EXCEPTION && info) {
        if (info->pfnDeferredFillIn) info->pfnDeferredFillIn(info);
        if (info->bstrDescription) text = base::trim(desk::fromWide(info->bstrDescription));
        if (info->scode) code = info->scode;
    }
    if (info) {
        SysFreeString(info->bstrSource);
        SysFreeString(info->bstrDescription);
        SysFreeString(info->bstrHelpFile);
        *info = EXCEPINFO{};
    }
    if (text.empty()) text = systemMessage(code);
    if (text.empty()) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08lX", static_cast<unsigned long>(code));
        text = std::string("OLE エラー ") + hex;
    }
    return text;
}

}  // namespace scale::win32
