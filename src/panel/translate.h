// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <libintl.h>

// The panel's texts in the user's language (message domain "quorvantel").
// A translated format is checked against the arguments as the English one.
__attribute__((format_arg(1))) inline const char* translate(const char* text) {
    return dgettext("quorvantel", text);
}
