#include "core/editor.h"
#include "core/startup.h"
#include "core/tick.h"

#include <gtk/gtk.h>

int main(int argc, char** argv) {
    char* installationDir = startEditor(&argc, &argv, tick);
    gtk_main();
    shutdownEditor(installationDir);
    return 0;
}
