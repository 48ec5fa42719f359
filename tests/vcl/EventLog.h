// Small recorders for the event tests: which handlers ran, in which order, and which components
// told their observer about a change.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vcl/Classes.h"

struct EventLog {
    std::vector<std::string> Entries;

    vcl::TNotifyEvent Note(const std::string& What) {
        return [this, What](vcl::TObject*) { Entries.push_back(What); };
    }
    vcl::TKeyPressEvent NoteKey(const std::string& What) {
        return [this, What](vcl::TObject*, char& Key) { Entries.push_back(What + ":" + Key); };
    }
    int Count(const std::string& What) const {
        int N = 0;
        for (const auto& E : Entries) N += E == What;
        return N;
    }
    void Clear() { Entries.clear(); }
};

struct ChangeCounter : vcl::IComponentObserver {
    std::map<const vcl::TComponent*, int> Counts;
    void ComponentChanged(vcl::TComponent& C) override { ++Counts[&C]; }
    int Of(const vcl::TComponent& C) const {
        auto It = Counts.find(&C);
        return It == Counts.end() ? 0 : It->second;
    }
    void Watch(vcl::TComponent& C) { C.SetObserver(this); }
};
