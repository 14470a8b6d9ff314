#pragma once

#include <string>

#include "foundation/data/JsonMapper.h"

namespace Vastrel::Data {

/// Base of every saved record: a record's content is the members its `jsonFields` declares,
/// its name is its class name and also its file name.
class Storage {
  public:
    virtual ~Storage() = default;

    /// The record's class name: its file name and its key in the cloud bundle.
    virtual std::string GetName() const = 0;
    virtual void BeforeLoad() {}
    /// Throws when the content just read cannot be a saved state of this record, so the file is
    /// treated as damaged before anything takes its values.
    virtual void CheckLoaded() const {}
    virtual void AfterLoad() {}
    virtual void AfterSave() {}

    /// Writes the record's file at once (failures are logged, never thrown).
    void Save();
    /// The record as a JSON object; runs every getter, so the first one may save.
    Json GetJObject() { return ToJson(); }
    /// True while this record's own file is being read: setters that report analytics test it.
    bool IsLoading() const { return LoadingName == GetName(); }

    /// The name of the record being read, "" at all other times.
    static inline std::string LoadingName;

  protected:
    virtual Json ToJson() = 0;
};

/// Gives a record its JSON through its own `jsonFields`.
template <class Derived>
class StorageOf : public Storage {
  protected:
    Json ToJson() override { return JsonMapper::ToJson(static_cast<Derived&>(*this)); }
};

}  // namespace Vastrel::Data
