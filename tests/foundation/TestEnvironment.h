#pragma once

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testenv {

/// Puts the process in a time zone for one scope and restores the one it had.
class ScopedTz {
  public:
    explicit ScopedTz(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTz() {
        if (previous)
            setenv("TZ", previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTz(const ScopedTz&) = delete;
    ScopedTz& operator=(const ScopedTz&) = delete;

  private:
    std::optional<std::string> previous;
};

/// Switches the C locale to one with a decimal comma for one scope, when such a locale is
/// installed; `active()` says whether it is.
class ScopedCommaLocale {
  public:
    ScopedCommaLocale() {
        previous = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name)) {
                on = true;
                break;
            }
        }
    }
    ~ScopedCommaLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    bool active() const { return on; }

  private:
    std::string previous;
    bool on = false;
};

}  // namespace testenv
