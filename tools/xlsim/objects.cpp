#include "objects.h"

#include "base/files.h"
#include "base/profile.h"
#include "base/wide.h"
#include "journal.h"

#include <oleauto.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace xlsim {

namespace {

int objects = 0;
int locks = 0;
int instances = 0;

std::filesystem::path ownFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, n)).parent_path();
}

std::string hex(HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

// What a member accepts.  Excel takes a property get also as a method call (late binding often
// cannot tell them apart), so every gettable member accepts both.
enum Kinds { kCall = 1, kPut = 2 };

struct Member {
    const wchar_t* name;
    int kinds;
};

std::string kindText(WORD flags) {
    std::string k;
    auto add = [&](WORD f, const char* name) {
        if (flags & f) k += (k.empty() ? "" : "|") + std::string(name);
    };
    add(DISPATCH_METHOD, "method");
    add(DISPATCH_PROPERTYGET, "get");
    add(DISPATCH_PROPERTYPUT, "put");
    add(DISPATCH_PROPERTYPUTREF, "putref");
    return k;
}

std::string argJson(const VARIANT& v);

// A two-dimensional array (rows first) as rows of values; any other array by its type and size.
std::string arrayJson(const VARIANT& v) {
    SAFEARRAY* a = v.parray;
    if (!a) return "null";
    LONG r1 = 0, r2 = -1, c1 = 0, c2 = -1;
    if (SafeArrayGetDim(a) != 2 || (v.vt & VT_TYPEMASK) != VT_VARIANT ||
        FAILED(SafeArrayGetLBound(a, 1, &r1)) || FAILED(SafeArrayGetUBound(a, 1, &r2)) ||
        FAILED(SafeArrayGetLBound(a, 2, &c1)) || FAILED(SafeArrayGetUBound(a, 2, &c2)))
        return "{\"vt\":" + std::to_string(v.vt) + ",\"dims\":" + std::to_string(SafeArrayGetDim(a)) + "}";
    std::string rows;
    for (LONG r = r1; r <= r2; ++r) {
        std::string row;
        for (LONG c = c1; c <= c2; ++c) {
            VARIANT cell;
            VariantInit(&cell);
            LONG at[2] = {r, c};
            row +=
                (c > c1 ? "," : "") + (SUCCEEDED(SafeArrayGetElement(a, at, &cell)) ? argJson(cell) : "null");
            VariantClear(&cell);
        }
        rows += (r > r1 ? ",[" : "[") + row + "]";
    }
    return "[" + rows + "]";
}

std::string argJson(const VARIANT& v) {
    switch (v.vt) {
        case VT_BOOL: return v.boolVal ? "true" : "false";
        case VT_I2: return std::to_string(v.iVal);
        case VT_I4: return std::to_string(v.lVal);
        case VT_INT: return std::to_string(v.intVal);
        case VT_UI1: return std::to_string(v.bVal);
        case VT_R8: return std::to_string(v.dblVal);
        case VT_BSTR: return jsonString(base::fromWide(v.bstrVal ? v.bstrVal : L""));
        default:
            if ((v.vt & VT_ARRAY) && !(v.vt & VT_BYREF)) return arrayJson(v);
            return "{\"vt\":" + std::to_string(v.vt) + "}";
    }
}

// A VARIANT that clears itself.
struct Var {
    VARIANT v;
    Var() { VariantInit(&v); }
    ~Var() { VariantClear(&v); }
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
    bool to(VARTYPE type) { return SUCCEEDED(VariantChangeType(&v, &v, 0, type)); }
};

// Holds the server alive; the first member of every object, so it goes last.
struct ServerHold {
    ServerHold() { objectCreated(); }
    ~ServerHold() { objectDestroyed(); }
};

class Object : public IDispatch {
public:
    Object(std::shared_ptr<Instance> instance, const char* type)
        : instance_(std::move(instance)), type_(type) {}
    virtual ~Object() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG r = --refs_;
        if (r == 0) delete this;
        return r;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        HRESULT hr = S_OK;
        const std::vector<Member>& table = members();
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            for (std::size_t m = 0; m < table.size(); ++m)
                if (i == 0 && _wcsicmp(names[i], table[m].name) == 0) ids[i] = static_cast<DISPID>(m + 1);
            if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
        }
        if (hr != S_OK)
            instance_->journal(JsonLine()
                                   .number("instance", instance_->id)
                                   .text("event", "unknown-name")
                                   .text("object", type_)
                                   .text("member", base::fromWide(names[0]))
                                   .str());
        return hr;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override {
        const std::vector<Member>& table = members();
        if (id < 1 || static_cast<std::size_t>(id) > table.size()) return DISP_E_MEMBERNOTFOUND;
        const Member& member = table[static_cast<std::size_t>(id - 1)];
        const int n = ++instance_->calls;

        // The arguments in the order the caller named them (they arrive last to first); a put has
        // its value as the one named argument DISPID_PROPERTYPUT.
        const UINT count = params ? params->cArgs : 0;
        const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
        const bool namedOk =
            put ? params && params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT
                : !params || params->cNamedArgs == 0;
        std::vector<const VARIANT*> args;
        std::string argsJson;
        for (UINT i = 0; i < count; ++i) {
            const VARIANT* a = &params->rgvarg[count - 1 - i];
            if (a->vt == (VT_BYREF | VT_VARIANT)) a = a->pvarVal;
            args.push_back(a);
            argsJson += (i ? "," : "") + argJson(*a);
        }
        JsonLine line;
        line.number("instance", instance_->id)
            .number("call", n)
            .text("object", type_)
            .text("member", base::fromWide(member.name))
            .text("kind", kindText(flags))
            .raw("args", "[" + argsJson + "]");

        if (n == instance_->settings.hangAtCall) {
            // A hung Excel: the call is taken and not answered, not even to the message loop.
            instance_->journal(JsonLine(line).text("result", "hung").str());
            const int ms = instance_->settings.hangForMs;
            do Sleep(ms > 0 ? static_cast<DWORD>(ms) : 1000);
            while (ms <= 0);
        }
        HRESULT hr = S_OK;
        if (n == instance_->settings.failAtCall) {
            hr = instance_->settings.failWith;
            if (!hr) {
                hr = DISP_E_EXCEPTION;
                if (exception) {
                    *exception = EXCEPINFO{};
                    exception->bstrSource = SysAllocString(L"xlsim");
                    exception->bstrDescription = SysAllocString(base::toWide(failText(n)).c_str());
                    exception->scode = static_cast<SCODE>(0x800A03EC);
                }
            }
        } else if (!namedOk || (put ? !(member.kinds & kPut)
                                    : !(member.kinds & kCall) || flags & DISPATCH_PROPERTYPUTREF)) {
            hr = DISP_E_MEMBERNOTFOUND;
        } else {
            Var value;
            if (result) VariantInit(result);
            hr = serve(static_cast<int>(id), put, args, result ? result : &value.v);
        }
        line.text("result", hr == S_OK ? "ok" : n == instance_->settings.failAtCall ? "failed" : hex(hr));
        instance_->journal(line.str());
        return hr;
    }

    static std::string failText(int n) {
        return "xlsim: 設定により " + std::to_string(n) + " 番目の呼び出しが失敗しました。";
    }

protected:
    virtual const std::vector<Member>& members() const = 0;
    // Member `id` (1 = the first of members()); `args` in call order; a put has its value in args[0].
    virtual HRESULT serve(int id, bool put, const std::vector<const VARIANT*>& args, VARIANT* result) = 0;

    static HRESULT giveObject(VARIANT* result, IDispatch* object) {
        result->vt = VT_DISPATCH;
        result->pdispVal = object;
        return S_OK;
    }
    static bool text(const VARIANT* in, std::string& out) {
        Var v;
        if (FAILED(VariantCopy(&v.v, const_cast<VARIANT*>(in))) || !v.to(VT_BSTR)) return false;
        out = base::fromWide(v.v.bstrVal ? v.v.bstrVal : L"");
        return true;
    }

    ServerHold hold_;
    std::shared_ptr<Instance> instance_;

private:
    const char* type_;
    ULONG refs_ = 1;
};

// One cell or a block of cells: its number format and value put to every cell, a value given as a
// two-dimensional array (rows first) spread over the block as Excel does (cells past the array's
// end get "#N/A").  A get answers the top left cell.
class RangeObject : public Object {
public:
    RangeObject(std::shared_ptr<Instance> i, int book, Area area)
        : Object(std::move(i), "Range"), book_(book), area_(area) {}

protected:
    const std::vector<Member>& members() const override {
        static const std::vector<Member> m = {{L"NumberFormatLocal", kCall | kPut}, {L"Value", kCall | kPut}};
        return m;
    }
    HRESULT serve(int id, bool put, const std::vector<const VARIANT*>& args, VARIANT* result) override {
        auto& cells = instance_->workbooks[static_cast<std::size_t>(book_)].cells;
        if (!put) {
            if (!args.empty()) return DISP_E_BADPARAMCOUNT;
            Cell& cell = cells[{area_.row1, area_.column1}];
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocString(base::toWide(id == 1 ? cell.format : cell.value).c_str());
            return S_OK;
        }
        if (id == 2 && (args[0]->vt & VT_ARRAY)) return putArray(cells, args[0]);
        std::string value;
        if (!text(args[0], value)) return DISP_E_TYPEMISMATCH;
        for (int r = area_.row1; r <= area_.row2; ++r)
            for (int c = area_.column1; c <= area_.column2; ++c) {
                Cell& cell = cells[{r, c}];
                if (id == 1) cell.format = value;
                else write(cell, value);
            }
        return S_OK;
    }

private:
    static void write(Cell& cell, const std::string& value) {
        cell.value = value;
        cell.hasValue = true;
        cell.writtenAsText = cell.format == "@";
    }

    HRESULT putArray(std::map<std::pair<int, int>, Cell>& cells, const VARIANT* value) {
        SAFEARRAY* a = (value->vt & VT_BYREF) ? *value->pparray : value->parray;
        LONG r1 = 0, r2 = -1, c1 = 0, c2 = -1;
        if (!a || SafeArrayGetDim(a) != 2 || (value->vt & VT_TYPEMASK) != VT_VARIANT ||
            FAILED(SafeArrayGetLBound(a, 1, &r1)) || FAILED(SafeArrayGetUBound(a, 1, &r2)) ||
            FAILED(SafeArrayGetLBound(a, 2, &c1)) || FAILED(SafeArrayGetUBound(a, 2, &c2)))
            return DISP_E_TYPEMISMATCH;
        for (int r = area_.row1; r <= area_.row2; ++r)
            for (int c = area_.column1; c <= area_.column2; ++c) {
                LONG at[2] = {r1 + (r - area_.row1), c1 + (c - area_.column1)};
                std::string cell = "#N/A";
                if (at[0] <= r2 && at[1] <= c2) {
                    Var element;
                    if (FAILED(SafeArrayGetElement(a, at, &element.v)) || !text(&element.v, cell))
                        return DISP_E_TYPEMISMATCH;
                }
                write(cells[{r, c}], cell);
            }
        return S_OK;
    }

    int book_;
    Area area_;
};

// Column "a" .. "xfd" (either case) or a number.
int columnNumber(const VARIANT* v) {
    if (v->vt == VT_BSTR) {
        std::wstring s = v->bstrVal ? v->bstrVal : L"";
        if (s.empty() || s.size() > 3) return 0;
        int n = 0;
        for (wchar_t c : s) {
            if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
            if (c < L'A' || c > L'Z') return 0;
            n = n * 26 + (c - L'A' + 1);
        }
        return n;
    }
    Var n;
    if (FAILED(VariantCopy(&n.v, const_cast<VARIANT*>(v))) || !n.to(VT_I4)) return 0;
    return n.v.lVal;
}

class SheetObject : public Object {
public:
    SheetObject(std::shared_ptr<Instance> i, int book) : Object(std::move(i), "Worksheet"), book_(book) {}

protected:
    const std::vector<Member>& members() const override {
        static const std::vector<Member> m = {{L"Cells", kCall}, {L"Range", kCall}};
        return m;
    }
    HRESULT serve(int id, bool, const std::vector<const VARIANT*>& args, VARIANT* result) override {
        if (id == 2) return range(args, result);
        if (args.size() != 2) return DISP_E_BADPARAMCOUNT;
        Var row;
        if (FAILED(VariantCopy(&row.v, const_cast<VARIANT*>(args[0]))) || !row.to(VT_I4))
            return DISP_E_TYPEMISMATCH;
        const int column = columnNumber(args[1]);
        if (row.v.lVal < 1 || row.v.lVal > 1048576 || column < 1 || column > 16384)
            return DISP_E_TYPEMISMATCH;
        return giveObject(result,
                          new RangeObject(instance_, book_, {row.v.lVal, column, row.v.lVal, column}));
    }

private:
    // Range("A1"), Range("A1:I4") or Range("A1", "I4"), in either case.
    HRESULT range(const std::vector<const VARIANT*>& args, VARIANT* result) {
        if (args.empty() || args.size() > 2) return DISP_E_BADPARAMCOUNT;
        std::string first, second;
        if (!text(args[0], first) || (args.size() == 2 && !text(args[1], second))) return DISP_E_TYPEMISMATCH;
        if (args.size() == 1) {
            const std::size_t colon = first.find(':');
            if (colon != std::string::npos) {
                second = first.substr(colon + 1);
                first.resize(colon);
            }
        }
        if (second.empty()) second = first;
        Area a{};
        if (!parseAddress(first, a.row1, a.column1) || !parseAddress(second, a.row2, a.column2))
            return DISP_E_TYPEMISMATCH;
        if (a.row1 > a.row2) std::swap(a.row1, a.row2);
        if (a.column1 > a.column2) std::swap(a.column1, a.column2);
        return giveObject(result, new RangeObject(instance_, book_, a));
    }

    int book_;
};

class WorkbookObject : public Object {
public:
    WorkbookObject(std::shared_ptr<Instance> i, int book) : Object(std::move(i), "Workbook"), book_(book) {}

protected:
    const std::vector<Member>& members() const override {
        static const std::vector<Member> m = {{L"Name", kCall}};
        return m;
    }
    HRESULT serve(int, bool, const std::vector<const VARIANT*>&, VARIANT* result) override {
        result->vt = VT_BSTR;
        result->bstrVal =
            SysAllocString(base::toWide(instance_->workbooks[static_cast<std::size_t>(book_)].name).c_str());
        return S_OK;
    }

private:
    int book_;
};

class WorkbooksObject : public Object {
public:
    explicit WorkbooksObject(std::shared_ptr<Instance> i) : Object(std::move(i), "Workbooks") {}

protected:
    const std::vector<Member>& members() const override {
        static const std::vector<Member> m = {{L"Add", kCall}, {L"Count", kCall}};
        return m;
    }
    HRESULT serve(int id, bool, const std::vector<const VARIANT*>& args, VARIANT* result) override {
        if (!args.empty()) return DISP_E_BADPARAMCOUNT;
        auto& books = instance_->workbooks;
        if (id == 2) {
            result->vt = VT_I4;
            result->lVal = static_cast<LONG>(books.size());
            return S_OK;
        }
        books.push_back(Workbook{"Book" + std::to_string(books.size() + 1), {}});
        instance_->active = static_cast<int>(books.size()) - 1;
        return giveObject(result, new WorkbookObject(instance_, instance_->active));
    }
};

class ApplicationObject : public Object {
public:
    explicit ApplicationObject(std::shared_ptr<Instance> i) : Object(std::move(i), "Application") {}

protected:
    const std::vector<Member>& members() const override {
        static const std::vector<Member> m = {{L"Application", kCall},
                                              {L"Visible", kCall | kPut},
                                              {L"Workbooks", kCall},
                                              {L"ActiveSheet", kCall}};
        return m;
    }
    HRESULT serve(int id, bool put, const std::vector<const VARIANT*>& args, VARIANT* result) override {
        if (args.size() != (put ? 1u : 0u)) return DISP_E_BADPARAMCOUNT;
        switch (id) {
            case 1: AddRef(); return giveObject(result, this);
            case 2:
                if (put) {
                    Var v;
                    if (FAILED(VariantCopy(&v.v, const_cast<VARIANT*>(args[0]))) || !v.to(VT_BOOL))
                        return DISP_E_TYPEMISMATCH;
                    instance_->visible = v.v.boolVal != VARIANT_FALSE;
                } else {
                    result->vt = VT_BOOL;
                    result->boolVal = instance_->visible ? VARIANT_TRUE : VARIANT_FALSE;
                }
                return S_OK;
            case 3: return giveObject(result, new WorkbooksObject(instance_));
            default:
                // No workbook open: Nothing, as Excel gives.
                return giveObject(
                    result, instance_->active < 0 ? nullptr : new SheetObject(instance_, instance_->active));
        }
    }
};

}  // namespace

Settings readSettings() {
    Settings s;
    const std::filesystem::path folder = ownFolder();
    base::ProfileDocument ini =
        base::ProfileDocument::parse(base::readFileBytes(folder / "xlsim.ini").value_or(""));
    std::filesystem::path dir = base::pathFromUtf8(ini.readString("xlsim", "JournalDir", ""));
    s.journalDir = dir.empty() ? folder : dir.is_absolute() ? dir : folder / dir;
    s.refuseCreate = ini.readBool("xlsim", "RefuseCreate", false);
    s.failAtCall = ini.readInteger("xlsim", "FailAtCall", 0);
    s.hangAtCall = ini.readInteger("xlsim", "HangAtCall", 0);
    s.hangForMs = ini.readInteger("xlsim", "HangFor", 0);
    s.failWith =
        static_cast<HRESULT>(std::strtoul(ini.readString("xlsim", "FailWith", "0").c_str(), nullptr, 0));
    return s;
}

void lockServer(bool lock) {
    locks += lock ? 1 : -1;
    if (serverIdle()) PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
}
void objectCreated() { ++objects; }
void objectDestroyed() {
    --objects;
    if (serverIdle()) PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
}
bool serverIdle() { return objects <= 0 && locks <= 0; }

std::string cellAddress(int row, int column) {
    std::string letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

bool parseAddress(const std::string& address, int& row, int& column) {
    std::size_t i = 0;
    column = 0;
    for (; i < address.size() && std::isalpha(static_cast<unsigned char>(address[i])); ++i) {
        if (i == 3) return false;
        column = column * 26 + (std::toupper(static_cast<unsigned char>(address[i])) - 'A' + 1);
    }
    if (i == 0 || i == address.size() || address.size() - i > 7) return false;
    row = 0;
    for (; i < address.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(address[i]))) return false;
        row = row * 10 + (address[i] - '0');
    }
    return row >= 1 && row <= 1048576 && column >= 1 && column <= 16384;
}

void Instance::journal(const std::string& line) const { appendLine(settings.journalDir, line); }

Instance::~Instance() {
    for (const Workbook& book : workbooks) {
        std::string cells;
        for (const auto& [at, cell] : book.cells) {
            JsonLine c;
            c.text("address", cellAddress(at.first, at.second)).text("format", cell.format);
            if (cell.hasValue)
                c.text("value", cell.value).text("type", cell.writtenAsText ? "text" : "general");
            else c.raw("value", "null");
            cells += (cells.empty() ? "" : ",") + c.str();
        }
        journal(JsonLine()
                    .number("instance", id)
                    .text("event", "workbook")
                    .text("workbook", book.name)
                    .text("sheet", "Sheet1")
                    .raw("cells", "[" + cells + "]")
                    .str());
    }
    journal(JsonLine().number("instance", id).text("event", "released").flag("visible", visible).str());
}

IDispatch* createApplication(const Settings& settings) {
    auto instance = std::make_shared<Instance>();
    instance->id = ++instances;
    instance->settings = settings;
    instance->journal(JsonLine()
                          .number("instance", instance->id)
                          .text("event", "create")
                          .number("pid", static_cast<long long>(GetCurrentProcessId()))
                          .str());
    return new ApplicationObject(std::move(instance));
}

}  // namespace xlsim
