#include "platform/Registry.h"

#include "platform/Cp1252.h"

namespace platform {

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
            if (!SameText(V.Name, Name)) continue;
            // The class library ends the text at its first NUL, as a C string.
            if (V.Type == RegType::String || V.Type == RegType::ExpandString)
                return V.Data.substr(0, V.Data.find('\0'));
            break;
        }
    }
    throw ERegistryException("Invalid data type for '" + Name + "'");
}

}  // namespace platform
