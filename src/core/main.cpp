// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/address_space.h"
#include "core/command_line.h"
#include "core/editor.h"
#include "core/quit_signals.h"
#include "core/startup.h"
#include "core/tick.h"
#include "panel/files/document_recovery.h"
#include "recovery/recovery_directory.h"
#include "storage/in_place_copy.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    fitAddressSpaceLimit();
    ignoreFileSizeSignal();
    // GTK takes its own options out without opening the display, so that
    // --help, --version and usage errors need none and open no window. It
    // also takes the user's locale, in which they are said.
    gtk_parse_args(&argc, &argv);
    bindMessageDomain();
    const CommandLine line = parseCommandLine(argc, argv);
    // Before the first load, the export's too, which looks there for what a
    // cut-short save into a file left.
    const std::string recoveryDir = recoveryDirectoryFromEnvironment();
    setInPlaceCopyDirectory(recoveryDir);
    if (line.action != CommandLine::kEdit) return answerCommandLine(line, stdout, stderr);

    // Saves keep old contents there only where it is the user's alone; else
    // beside the file saved.
    Outcome why;
    if (recoveryDir.empty() || makeRecoveryDirectory(recoveryDir, &why) != 0) setInPlaceCopyDirectory(std::string());
    char* installationDir = startEditor(&argc, &argv, tick, line.file);
    if (installationDir == nullptr) return 1;
    startRecovery(recoveryDir);
    gtk_main();
    // Reached without quitEditor only by a signal: unsaved changes stay
    // recoverable.
    stopRecovery(true);
    shutdownEditor(installationDir);
    return 0;
}
