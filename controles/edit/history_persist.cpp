// THistoryPersist: the entries kept in an INI file or the settings store.

#include "controles/edit/history_persist.h"

#include "plataforma/base/ini_file.h"
#include "plataforma/base/numbers.h"
#include "plataforma/base/reg_ini_file.h"

#include <algorithm>
#include <string>

namespace {

const char* const kCountName = "ItemCount";

AnsiString ItemName(int k) {
    return AnsiString("Item") + AnsiString(std::to_string(k));
}

} // namespace

void THistoryPersist::Assign(TPersistent* Source) {
    auto* o = dynamic_cast<THistoryPersist*>(Source);
    if (!o) return TPersistent::Assign(Source);
    enable_ = o->enable_;
    storage_ = o->storage_;
    key_ = o->key_;
    section_ = o->section_;
    count_ = o->count_;
    maxCount_ = o->maxCount_;
}

std::unique_ptr<TCustomIniFile> THistoryPersist::Open() const {
    if (storage_ == stInifile) return std::make_unique<TIniFile>(key_);
    return std::make_unique<TRegIniFile>(key_);
}

void THistoryPersist::Load(TStrings& History) const {
    if (!enable_) return;
    History.Clear();
    try {
        std::unique_ptr<TCustomIniFile> store = Open();
        int count = -1;
        if (counted_ && TryStrToInt(store->ReadString(section_, kCountName, ""), count) &&
            count >= 0) {
            // Bounded by the values the section holds, whatever number it gives.
            for (int k = 1; k <= count && store->ValueExists(section_, ItemName(k)); ++k)
                History.Add(store->ReadString(section_, ItemName(k), ""));
            return;
        }
        for (int k = 1;; ++k) {
            const AnsiString value = store->ReadString(section_, ItemName(k), "");
            if (value.IsEmpty()) break;
            History.Add(value);
        }
    } catch (...) {
        // A store that cannot be read gives an empty history.
    }
}

void THistoryPersist::Save(const TStrings& History) const {
    if (!enable_) return;
    const int total = History.GetCount();
    const int n = maxCount_ ? count_ : total;
    const int offset = maxCount_ && total > count_ ? total - count_ : 0;
    auto entry = [&](int k) {
        const int i = k + offset - 1;
        return i >= 0 && i < total ? History.GetStrings(i) : AnsiString();
    };
    // Checked before the store changes: the store would refuse it half way.
    for (int k = 1; k <= n; ++k)
        if (entry(k).str().find_first_of("\r\n") != std::string::npos) return;
    // Runs while the control goes away: a store that cannot be written loses this run's
    // history and nothing else.
    try {
        std::unique_ptr<TCustomIniFile> store = Open();
        if (!counted_) store->EraseSection(section_);
        for (int k = 1; k <= n; ++k)
            store->WriteString(section_, ItemName(k), entry(k));
        if (counted_) {
            store->WriteString(section_, ItemName(std::max(n, 0) + 1), "");
            store->WriteInteger(section_, kCountName,
                                std::clamp(total - offset, 0, std::max(n, 0)));
        }
        store->UpdateFile();
    } catch (...) {
    }
}
