// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A German locale (decimal comma) for tests of what must not follow the
// locale, also on a machine that has none: then one is made with localedef
// into a folder of the test program's own, which LOCPATH names from then on,
// for this process and the programs it starts.

#include "support/temp_dir.h"

#include <clocale>
#include <cstdlib>
#include <string>

inline constexpr char kGermanLocale[] = "de_DE.UTF-8";

// Whether kGermanLocale can be set; makes it first where the machine lacks
// it. Leaves the process's locale as it was.
inline bool haveGermanLocale() {
    static const bool made = [] {
        const std::string before = std::setlocale(LC_ALL, nullptr);
        bool found = std::setlocale(LC_ALL, kGermanLocale) != nullptr;
        if (!found) {
            static TempDir folder{"zorvalit-locale"};
            const std::string command = "localedef -i de_DE -f UTF-8 '" + folder.file(kGermanLocale) +
                                        "' >/dev/null 2>&1";
            if (!folder.path.empty() && std::system(command.c_str()) == 0) {
                setenv("LOCPATH", folder.path.c_str(), 1);
                found = std::setlocale(LC_ALL, kGermanLocale) != nullptr;
            }
        }
        std::setlocale(LC_ALL, before.c_str());
        return found;
    }();
    return made;
}

// The German locale in every category while it lives, the one before
// afterwards.
struct GermanLocaleScope {
    std::string before = std::setlocale(LC_ALL, nullptr);
    bool active = haveGermanLocale() && std::setlocale(LC_ALL, kGermanLocale) != nullptr;

    GermanLocaleScope() = default;
    ~GermanLocaleScope() { std::setlocale(LC_ALL, before.c_str()); }
    GermanLocaleScope(const GermanLocaleScope&) = delete;
    GermanLocaleScope& operator=(const GermanLocaleScope&) = delete;

    // The locale writes 1.5 as "1,5": a test under it can fail.
    bool writesDecimalComma() const { return active && *std::localeconv()->decimal_point == ','; }
};
