#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/clock/DateTime.h"

namespace Vastrel::Data {

/// The JSON object model of records and events; members keep the order they were declared in.
using Json = nlohmann::ordered_json;
/// A text that may be null, as record and event strings may be.
using NullableString = std::optional<std::string>;

/// A value of the wrong JSON type (or an unreadable key or date) for a declared member.
class JsonFieldError : public std::runtime_error {
  public:
    JsonFieldError(std::string member, const std::string& problem)
        : std::runtime_error("JSON member \"" + member + "\": " + problem), member(std::move(member)) {}
    std::string member;
};

/// Names of an enumeration, needed only where the enum keys a map (other enums are numbers).
/// Specialise with `static constexpr std::array<std::pair<E, std::string_view>, N> values`.
template <class E>
struct EnumNames {};

class JsonWriter;
class JsonReader;

/// A class whose members are declared once, for writing and reading alike, as
///     template <class V> void jsonFields(V& v) { v.field("Cash", Cash); v.property("Id", getter, setter); }
template <class T>
concept JsonMapped = requires(T& t, JsonWriter& w, JsonReader& r) {
    t.jsonFields(w);
    t.jsonFields(r);
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class V, bool = std::is_enum_v<V>>
struct IntegerOf {
    using type = V;
};
template <class V>
struct IntegerOf<V, true> {
    using type = std::underlying_type_t<V>;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

template <class T>
Json write(T& value);
template <class T>
void read(const Json& j, T& value, const std::string& path);

/// Floats go out as the shortest text that reads back to the same float (4.99, not
/// 4.989999771118164), which the JSON writer then keeps as it is.
inline double shortestFloat(float f) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    double d = f;
    std::from_chars(buffer, end, d);
    return d;
}

template <class K>
std::string keyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(NamedEnum<K>, "an enum that keys a map needs EnumNames");
        for (const auto& [value, name] : EnumNames<K>::values)
            if (value == key) return std::string(name);
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        static_assert(std::is_integral_v<K>, "map keys are strings, integers or named enums");
        return std::to_string(key);
    }
}

template <class K>
K keyFromText(const std::string& text, const std::string& path) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        for (const auto& [value, name] : EnumNames<K>::values)
            if (name == text) return value;
        throw JsonFieldError(path, "\"" + text + "\" names no value of the key's enumeration");
    } else {
        K key{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            throw JsonFieldError(path, "key \"" + text + "\" is not a whole number of the key's type");
        return key;
    }
}

}  // namespace detail

/// Writes the declared members in declaration order. Getters run at every write, so a getter
/// that saves its own record re-enters a write of the same record, which is safe.
class JsonWriter {
  public:
    template <class V>
    void field(std::string_view name, V& value) {
        out[std::string(name)] = detail::write(value);
    }
    /// A property: `getter()` gives the value to write; the setter is for reading only.
    template <class Getter>
    void property(std::string_view name, Getter&& getter) {
        auto value = getter();
        out[std::string(name)] = detail::write(value);
    }
    template <class Getter, class Setter>
    void property(std::string_view name, Getter&& getter, Setter&&) {
        property(name, std::forward<Getter>(getter));
    }

    template <class T>
    static Json of(T& object) {
        JsonWriter writer;
        object.jsonFields(writer);
        return std::move(writer.out);
    }

  private:
    Json out = Json::object();
};

/// Reads the declared members found in a JSON object into an existing object: members that
/// are missing keep their values, members not declared are ignored.
class JsonReader {
  public:
    template <class V>
    void field(std::string_view name, V& value) {
        if (const Json* member = find(name)) detail::read(*member, value, memberPath(name));
    }
    /// A property without a setter is written but never read.
    template <class Getter>
    void property(std::string_view, Getter&&) {}
    template <class Getter, class Setter>
    void property(std::string_view name, Getter&&, Setter&& setter) {
        if (const Json* member = find(name)) {
            std::decay_t<std::invoke_result_t<Getter>> value{};
            detail::read(*member, value, memberPath(name));
            setter(std::move(value));
        }
    }

    template <class T>
    static void into(const Json& object, T& target, const std::string& path) {
        JsonReader reader(object, path);
        target.jsonFields(reader);
    }

  private:
    JsonReader(const Json& in, std::string path) : in(in), path(std::move(path)) {}
    const Json* find(std::string_view name) const {
        const auto it = in.find(std::string(name));
        return it == in.end() ? nullptr : &*it;
    }
    std::string memberPath(std::string_view name) const {
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }

    const Json& in;
    std::string path;
};

namespace detail {

template <class T>
Json write(T& value) {
    using V = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, double> || std::is_same_v<V, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<V, float>) {
        return Json(shortestFloat(value));
    } else if constexpr (std::is_enum_v<V>) {
        return Json(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_integral_v<V>) {
        return Json(value);
    } else if constexpr (std::is_same_v<V, DateTime>) {
        return Json(value.ToRoundTripString());
    } else if constexpr (IsOptional<V>::value) {
        return value ? write(*value) : Json(nullptr);
    } else if constexpr (IsVector<V>::value) {
        Json array = Json::array();
        for (auto& element : value) array.push_back(write(element));
        return array;
    } else if constexpr (IsMap<V>::value) {
        Json object = Json::object();
        for (auto& [key, element] : value) object[keyText(key)] = write(element);
        return object;
    } else {
        static_assert(JsonMapped<V>, "declare the class's members with jsonFields");
        return JsonWriter::of(value);
    }
}

template <class T>
void read(const Json& j, T& value, const std::string& path) {
    using V = std::remove_cv_t<T>;
    auto wrongType = [&](const char* expected) {
        return JsonFieldError(path, std::string("expected ") + expected + ", found " + j.type_name());
    };
    if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) throw wrongType("a boolean");
        value = j.get<bool>();
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) throw wrongType("a number");
        // A value the member cannot hold would be written back as null, and the record (or the
        // cloud bundle) would then never read again.
        const double d = j.get<double>();
        if (!std::isfinite(d) || d > static_cast<double>(std::numeric_limits<V>::max()) ||
            d < -static_cast<double>(std::numeric_limits<V>::max()))
            throw JsonFieldError(path, "number outside the member's range");
        value = static_cast<V>(d);
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
        using I = typename IntegerOf<V>::type;
        if (!j.is_number_integer()) throw wrongType("a whole number");
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                throw JsonFieldError(path, "number too large");
            value = static_cast<V>(static_cast<I>(u));
        } else {
            const auto s = j.get<int64_t>();
            if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                (s > 0 && static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<I>::max())))
                throw JsonFieldError(path, "number outside the member's range");
            value = static_cast<V>(static_cast<I>(s));
        }
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!j.is_string()) throw wrongType("a string");
        value = j.get<std::string>();
    } else if constexpr (std::is_same_v<V, DateTime>) {
        if (!j.is_string()) throw wrongType("a date-time text");
        try {
            value = DateTime::Parse(j.get<std::string>());
        } catch (const std::invalid_argument& e) {
            throw JsonFieldError(path, e.what());
        }
    } else if constexpr (IsOptional<V>::value) {
        if (j.is_null()) {
            value.reset();
        } else {
            if (!value) value.emplace();
            read(j, *value, path);
        }
    } else if constexpr (IsVector<V>::value) {
        if (!j.is_array()) throw wrongType("an array");
        value.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            typename V::value_type element{};
            read(j[i], element, path + "[" + std::to_string(i) + "]");
            value.push_back(std::move(element));
        }
    } else if constexpr (IsMap<V>::value) {
        if (!j.is_object()) throw wrongType("an object");
        value.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = path + "[" + it.key() + "]";
            typename V::mapped_type element{};
            read(it.value(), element, at);
            value.emplace(keyFromText<typename V::key_type>(it.key(), at), std::move(element));
        }
    } else {
        static_assert(JsonMapped<V>, "declare the class's members with jsonFields");
        if (!j.is_object()) throw wrongType("an object");
        JsonReader::into(j, value, path);
    }
}

}  // namespace detail

/// The entry points: records and events turn into JSON objects and back through these.
class JsonMapper {
  public:
    /// The object's JSON object, members in declaration order (the cloud bundle needs order).
    template <class T>
    static Json ToJson(T& object) {
        return detail::write(object);
    }
    /// Compact text, or indented by `indent` spaces.
    template <class T>
    static std::string ToText(T& object, int indent = -1) {
        return Dump(ToJson(object), indent);
    }
    /// The text of any JSON the game writes: a string that is not valid UTF-8 (a device name,
    /// a downloaded text) has its bad bytes replaced instead of failing the whole write.
    static std::string Dump(const Json& json, int indent = -1) {
        return json.dump(indent, ' ', false, Json::error_handler_t::replace);
    }
    /// Sets the members that `json` holds on an object that already carries its defaults.
    /// Throws JsonFieldError naming the member of a wrong-typed value.
    template <class T>
    static void ReadInto(const Json& json, T& object) {
        detail::read(json, object, "");
    }
    /// A new object made by its constructor, then read from `json`.
    template <class T>
    static T Read(const Json& json) {
        T object{};
        ReadInto(json, object);
        return object;
    }
    /// Parses `text` first; malformed text throws nlohmann::json::parse_error.
    template <class T>
    static T Parse(std::string_view text) {
        return Read<T>(Json::parse(text));
    }
};

}  // namespace Vastrel::Data
