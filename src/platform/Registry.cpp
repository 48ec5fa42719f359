#include "platform/Registry.h"

#include "platform/Cp1252.h"

namespace platform {

namespace {

bool SameNameIgnoringCase(const std::string& A, const std::string& B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (Cp1252Upper(A[I]) != Cp1252Upper(B[I])) return false;
    return true;
}

}  // namespace

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
    std::string Path = Key;
    // The class library takes a leading backslash as "from the root key".
    if (!Path.empty() && Path.front() == '\\') Path.erase(0, 1);
    FValues = platform::Registry().ReadKey(RootKey, Path);
    return FValues.has_value();
}

void TRegistry::CloseKey() {
    FValues.reset();
}

void TRegistry::GetValueNames(std::vector<std::string>& Names) const {
    Names.clear();
    if (!FValues) return;
    for (const RegValue& V : *FValues) Names.push_back(V.Name);
}

std::string TRegistry::ReadString(const std::string& Name) const {
    if (FValues) {
        // Value names are not case-sensitive in the registry itself.
        for (const RegValue& V : *FValues) {
            if (!SameNameIgnoringCase(V.Name, Name)) continue;
            // The class library ends the text at its first NUL, as a C string.
            if (V.Type == RegType::String || V.Type == RegType::ExpandString)
                return V.Data.substr(0, V.Data.find('\0'));
            break;
        }
    }
    throw ERegistryException("Invalid data type for '" + Name + "'");
}

}  // namespace platform
