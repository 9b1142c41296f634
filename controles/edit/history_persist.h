#pragma once
// THistoryPersist: where a control keeps its list of entries from one run to the next: an
// INI file or the settings store, a section of "Item1", "Item2"... values, optionally only
// the last Count entries.

#include "plataforma/base/component.h"
#include "plataforma/base/string_list.h"

#include <memory>

class TCustomIniFile;

enum THistoryStorage { stInifile, stRegistry };

class THistoryPersist : public TPersistent {
public:
    THistoryPersist() = default;
    // Load at the end of loading and save when the control goes.
    bool GetEnable() const { return enable_; }
    void SetEnable(bool Value) { enable_ = Value; }
    THistoryStorage GetStorage() const { return storage_; }
    void SetStorage(THistoryStorage Value) { storage_ = Value; }
    // The INI file's name, or the settings store's key.
    const AnsiString& GetKey() const { return key_; }
    void SetKey(const AnsiString& Value) { key_ = Value; }
    const AnsiString& GetSection() const { return section_; }
    void SetSection(const AnsiString& Value) { section_ = Value; }
    int GetCount() const { return count_; }
    void SetCount(int Value) { count_ = Value; }
    // Keep only the last Count entries when saving.
    bool GetMaxCount() const { return maxCount_; }
    void SetMaxCount(bool Value) { maxCount_ = Value; }
    void Assign(TPersistent* Source) override;

    // With Enable: "Item1", "Item2"... of Section into Entries, up to the first empty one
    // (for a counted list, see below). A store that cannot be read leaves the list empty.
    void Load(TStrings& Entries) const;
    // With Enable: the entries (or their last Count) into Section, which then holds nothing
    // else (for a counted list, see below). A store that cannot be written, or an entry
    // holding a line break (which no value of the store can hold), leaves the store as it
    // was; nothing is raised (this runs while controls are destroyed).
    void Save(const TStrings& Entries) const;

protected:
    // A counted list: a save leaves the rest of the section, ends the entries with an empty
    // value and keeps how many it saved as "ItemCount"; a load reads that many entries,
    // empty ones too, up to the first that is missing. A section without a valid
    // "ItemCount" reads up to the first empty value.
    explicit THistoryPersist(bool Counted) : counted_(Counted) {}

private:
    std::unique_ptr<TCustomIniFile> Open() const;

    bool counted_ = false;

    bool enable_ = false;
    THistoryStorage storage_ = stInifile;
    AnsiString key_;
    AnsiString section_;
    int count_ = 0;
    bool maxCount_ = false;
};
