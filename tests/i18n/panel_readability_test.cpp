// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the shown control panel, in the C and the German locale, lies
// wholly in the part of its widget that the window shows: inside its own
// allocation and the window, clear of every other widget in "fixed1".

#include "editing/editing_session.h"
#include "editing/editor_state.h"
#include "panel/control_panel.h"
#include "panel/message_line.h"
#include "panel/panel_refresh.h"
#include "panel/panel_widgets.h"
#include "pose/rig.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// Measures where the text of each widget lies and compares it with what the window can show. The
// fixture builds the real panel under one of the two locales, fills the global session with six
// frames and lets GTK lay everything out; the tests then reduce widgets, texts and the window to
// boxes in the coordinates of the top-level window, so that they can be compared directly. A text
// passes when its box lies within the visible part of its label and meets no other child of
// "fixed1". Whoever changes a label has to pump events before measuring, or the boxes are those of
// the old layout.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    // Shared edges count as inside, so a text exactly as wide as its label still fits.
    bool contains(const Box& b) const {
        return b.x >= x && b.y >= y && b.right() <= right() && b.bottom() <= bottom();
    }
    // Strict comparisons, so boxes that merely touch do not meet: one from 0 to 10 and one
    // starting at 10 are clear of each other.
    bool meets(const Box& b) const {
        return b.x < right() && x < b.right() && b.y < bottom() && y < b.bottom();
    }
    // Boxes that do not overlap give a size of zero rather than a negative one, and no text of any
    // size fits into that. A box at 90 with width 30, clipped to one from 0 to 100, keeps x 90 and
    // width 10.
    Box clippedTo(const Box& b) const {
        Box c;
        c.x = std::max(x, b.x);
        c.y = std::max(y, b.y);
        c.width = std::max(0, std::min(right(), b.right()) - c.x);
        c.height = std::max(0, std::min(bottom(), b.bottom()) - c.y);
        return c;
    }
};

// Writes the form of an X geometry, such as 80x20+10+5, for the failure messages.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.width << 'x' << b.height << '+' << b.x << '+' << b.y;
}

struct Locale {
    const char* name;
    const char* frameCount;      // the count label for six frames
    const char* millionFrames;   // and for a million
};

// GoogleTest finds this by its name and signature and uses it to print the parameter; without it
// the message would show the raw bytes of the struct.
void PrintTo(const Locale& locale, std::ostream* out) { *out << locale.name; }

const Locale kLocales[] = {{"C", "of 6", "of 1000000"}, {"de_DE.UTF-8", "von 6", "von 1000000"}};

// Every captioned widget in "fixed1"; null stands for the "Filename" label,
// which has no name.
const char* const kCaptioned[] = {
    "label8",       "label6",      "label2",       "label3",       "label1",         "label4",
    "label5",       "checkalter",  "checkenviroment", "buttonexit", "buttoncopy",    "buttonpaste",
    "buttondelete", "buttonnew",   "buttonload",   "buttonsave",   "togglepreview",  "label7",
    "label9",       nullptr,       "label10",      "label12",      "label11",
};

// GTK puts off resizing and redrawing to its main loop, so a changed text has its new place only
// after this. FALSE keeps an iteration from waiting for an event.
void pumpEvents() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Where `widget`'s allocation lies in the top-level window.
Box placeInWindow(GtkWidget* widget) {
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    Box b{0, 0, a.width, a.height};
    // Asks where the widget's own corner (0, 0) lies in the top-level window and overwrites x and
    // y with the answer.
    gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0, 0, &b.x, &b.y);
    return b;
}

// The logical extent of the label's text, in the top-level window.
Box textBox(GtkLabel* label) {
    GtkAllocation a;
    gtk_widget_get_allocation(GTK_WIDGET(label), &a);
    int layoutX = 0, layoutY = 0;
    gtk_label_get_layout_offsets(label, &layoutX, &layoutY);
    Box text = placeInWindow(GTK_WIDGET(label));
    // For a label the layout offsets already include the allocation's origin. Subtracting it
    // leaves the offset inside the label: an allocation at 100 and a layout at 104 give 4, added
    // to the label's place in the window.
    text.x += layoutX - a.x;
    text.y += layoutY - a.y;
    pango_layout_get_pixel_size(gtk_label_get_layout(label), &text.width, &text.height);
    return text;
}

// What another widget paints over: a separator only its line.
Box paintedBox(GtkWidget* widget) {
    Box b = placeInWindow(widget);
    if (GTK_IS_VSEPARATOR(widget)) {
        const int thickness = gtk_widget_get_style(widget)->xthickness;
        // GTK draws the line in the middle of the allocation. With a width of 12 and a thickness
        // of 2 the line begins 5 pixels in, and a text may reach into the empty space beside it.
        b.x += (b.width - thickness) / 2;
        b.width = thickness;
    }
    return b;
}

// The label that shows `widget`'s text: itself, or a button's child.
GtkLabel* textLabel(GtkWidget* widget) {
    // Check and toggle buttons are buttons too and take this way. A child that is no label gives
    // null, which the caller reports as a failure.
    if (GTK_IS_BUTTON(widget)) widget = gtk_bin_get_child(GTK_BIN(widget));
    return GTK_IS_LABEL(widget) ? GTK_LABEL(widget) : nullptr;
}

class PanelReadability : public ::testing::TestWithParam<Locale> {
protected:
    void SetUp() override {
        // LANGUAGE would outrank the locale in choosing the messages, so it has to go before the
        // panel is built.
        unsetenv("LANGUAGE");
        setenv("LC_ALL", GetParam().name, 1);
        ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "no " << GetParam().name << " locale: run scripts/install-deps";
        bindtextdomain("quorvantel", ZORVALIT_LOCALE_DIR);
        bind_textdomain_codeset("quorvantel", "UTF-8");
        textdomain("quorvantel");
        // The static keeps GTK's start to one for the process, while the fixture is set up anew
        // for each test. gtk_init_check returns false without a display, where gtk_init would end
        // the process.
        static bool started = gtk_init_check(nullptr, nullptr);
        ASSERT_TRUE(started);

        panelWidgets = PanelWidgets{};
        window = createControlPanel();
        gtk_widget_show(window);
        FrameSequence frames;
        for (int i = 0; i < 6; ++i) frames.appendCopyOfLast();
        frames.rebuildHierarchy(kLimbParents);
        // document and state are references into the global session, so this replaces the scene
        // the panel itself works on. The scene has to be filled before the state is reset to it,
        // and both before the panel is refreshed.
        document = Scene::ofSequence(std::move(frames));
        state.reset(&document);
        refreshPanel();
        pumpEvents();
    }

    void TearDown() override {
        session.state = EditorState{};
        // A failed assertion in SetUp can leave no window, yet TearDown still runs. The widget
        // pointers are cleared last, once the events of the destruction have been handled, so the
        // next panel starts without pointers to this one.
        if (window != nullptr) gtk_widget_destroy(window);
        pumpEvents();
        panelWidgets = PanelWidgets{};
    }

    GtkWidget* named(const char* name) const { return GTK_WIDGET(g_object_get_data(G_OBJECT(window), name)); }
    static GtkAllocation placeOf(GtkWidget* widget) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget, &a);
        return a;
    }
    GtkWidget* fixed() const { return named("fixed1"); }

    // The label of "fixed1" that is attached under no name.
    GtkWidget* unnamedLabel() const {
        GtkWidget* found = nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(fixed()));
        for (GList* c = children; c != nullptr; c = c->next) {
            GtkWidget* child = GTK_WIDGET(c->data);
            if (!GTK_IS_LABEL(child)) continue;
            bool isNamed = false;
            for (const char* name : kCaptioned) isNamed = isNamed || (name != nullptr && named(name) == child);
            // These two labels have names but are missing from kCaptioned, because their texts
            // change; without this line one of them could be taken for the label without a name.
            isNamed = isNamed || child == named("labeldebug") || child == named("labelframecount");
            if (!isNamed) found = child;
        }
        // Frees the list alone; the widgets belong to the container.
        g_list_free(children);
        return found;
    }

    // Fails when the text of `widget` (a child of "fixed1") is not wholly
    // shown: outside its allocation or the window, or under another widget.
    void expectWhollyShown(GtkWidget* widget, const char* what) const {
        GtkLabel* label = textLabel(widget);
        ASSERT_NE(label, nullptr) << what;
        const std::string text = gtk_label_get_text(label);
        SCOPED_TRACE(std::string(what) + " \"" + text + "\"");
        ASSERT_FALSE(text.empty());

        const Box shown = textBox(label);
        Box window;
        gtk_window_get_size(GTK_WINDOW(gtk_widget_get_toplevel(widget)), &window.width, &window.height);
        // Three limits apply at once: the label's allocation, the container and the window. The
        // window's box keeps its origin at 0, 0 because all places here are relative to it.
        const Box visible = placeInWindow(GTK_WIDGET(label)).clippedTo(placeInWindow(fixed())).clippedTo(window);
        EXPECT_TRUE(visible.contains(shown)) << "text " << shown << ", visible part of its widget " << visible;

        GList* children = gtk_container_get_children(GTK_CONTAINER(fixed()));
        for (GList* c = children; c != nullptr; c = c->next) {
            GtkWidget* other = GTK_WIDGET(c->data);
            // A button's text lies within the button, so the widget has to be left out of the
            // comparison with its neighbours.
            if (other == widget) continue;
            EXPECT_FALSE(paintedBox(other).meets(shown))
                << "text " << shown << " under " << G_OBJECT_TYPE_NAME(other) << ' ' << paintedBox(other);
        }
        g_list_free(children);
    }

    GtkWidget* window = nullptr;
    Scene& document = session.scene;
    EditorState& state = session.state;
};

TEST_P(PanelReadability, EveryCaptionIsWhollyShown) {
    for (const char* name : kCaptioned) {
        // The null entry stands for the label that has to be found by elimination.
        GtkWidget* widget = name != nullptr ? named(name) : unnamedLabel();
        ASSERT_NE(widget, nullptr) << (name ? name : "Filename label");
        expectWhollyShown(widget, name ? name : "Filename label");
    }
}

TEST_P(PanelReadability, FrameCountIsWhollyShownUpToSixDigits) {
    GtkWidget* count = named("labelframecount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(gtk_label_get_text(GTK_LABEL(count)), std::string(GetParam().frameCount));
    expectWhollyShown(count, "frame count");

    // As many frames as a document may have before the count outgrows the
    // width of six digits.
    gchar* large = g_strdup_printf(dgettext("quorvantel", "of %d"), 999999);
    gtk_label_set_text(GTK_LABEL(count), large);
    g_free(large);
    pumpEvents();
    expectWhollyShown(count, "frame count");
}

// Seven digits take a smaller font in the same place, still readable.
TEST_P(PanelReadability, FrameCountOfAMillionFramesIsWhollyShown) {
    GtkWidget* count = named("labelframecount");
    ASSERT_NE(count, nullptr);
    const GtkAllocation before = placeOf(count);
    const auto show = [&](int frames) {
        gchar* text = g_strdup_printf(dgettext("quorvantel", "of %d"), frames);
        gtk_label_set_text(GTK_LABEL(count), text);
        g_free(text);
        pumpEvents();
    };
    show(999999);
    // Has to be measured between the two calls of show(), while the label still holds six digits.
    const int sixDigitsHeight = textBox(GTK_LABEL(count)).height;
    show(1000000);
    EXPECT_EQ(gtk_label_get_text(GTK_LABEL(count)), std::string(GetParam().millionFrames));
    expectWhollyShown(count, "frame count");
    // Whole-number form of "at least 70 percent": if six digits are 20 pixels high, seven digits
    // may shrink to 14 but not to 13.
    EXPECT_GE(textBox(GTK_LABEL(count)).height * 10, sixDigitsHeight * 7);
    const GtkAllocation after = placeOf(count);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
}

TEST_P(PanelReadability, MessageLineShowsClearOfTheEntry) {
    GtkWidget* line = named("labeldebug");
    showMessage("Saved walk.sff: 6 frames");
    pumpEvents();
    expectWhollyShown(line, "message line");
    // The box alone does not prove the text whole, since Pango may have cut the text to make it
    // fit.
    EXPECT_FALSE(pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(line))));
}

// However long the name, the reason stays whole: the name gives up its
// middle to an ellipsis, the tooltip holds the message.
TEST_P(PanelReadability, LongMessageKeepsItsReasonAndTheTooltipHoldsItAll) {
    GtkWidget* line = named("labeldebug");
    const std::string reason = ": No such file or directory";
    const std::string names[] = {
        "/home/user/animations/jumping-jack-with-a-very-long-name.sff",
        "/home/\u00e4\u00f6\u00fc/" + std::string(150, 'e') + "/Spr\u00fcnge.sff",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        showFailure(name + reason);
        pumpEvents();
        expectWhollyShown(line, "message line");
        EXPECT_FALSE(pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(line))));
        const std::string shown = gtk_label_get_text(GTK_LABEL(line));
        // Counts bytes, not characters. Both names begin with "/home" and end in "e.sff", all
        // ASCII, so the cut does not split an umlaut; a new name has to keep to that.
        const std::string end = name.substr(name.size() - 5) + reason;
        // Guards the subtraction below, which is unsigned and would wrap if the shown text were
        // shorter than the expected end.
        ASSERT_GT(shown.size(), end.size());
        EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
        EXPECT_EQ(shown.substr(0, 5), name.substr(0, 5));
        // The ellipsis is looked for in the label's own text, while the check above rules out one
        // added by Pango.
        EXPECT_NE(shown.find("\u2026"), std::string::npos) << shown;
        gchar* tooltip = gtk_widget_get_tooltip_text(line);
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(tooltip, name + reason);
        // GTK hands out a copy of the tooltip, which the caller has to free.
        g_free(tooltip);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, PanelReadability, ::testing::ValuesIn(kLocales),
                         [](const ::testing::TestParamInfo<Locale>& info) {
                             return std::string(info.param.name[0] == 'C' ? "C" : "German");
                         });

}  // namespace
