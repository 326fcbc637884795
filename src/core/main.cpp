// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line.h"
#include "core/editor.h"
#include "core/startup.h"
#include "core/tick.h"
#include "panel/document_recovery.h"
#include "recovery/recovery_directory.h"

#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv) {
    // GTK takes its own options out without opening the display, so that
    // --help, --version and usage errors need none and open no window.
    gtk_parse_args(&argc, &argv);
    const CommandLine line = parseCommandLine(argc, argv);
    if (line.action != CommandLine::kEdit) return answerCommandLine(line, stdout, stderr);

    char* installationDir = startEditor(&argc, &argv, tick, line.file);
    startRecovery(recoveryDirectoryFromEnvironment());
    gtk_main();
    // Reached without quitEditor only by a signal: unsaved changes stay
    // recoverable.
    stopRecovery(true);
    shutdownEditor(installationDir);
    return 0;
}
