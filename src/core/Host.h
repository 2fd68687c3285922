#pragma once
// The one door between the interpreter core and the outside world.
//
// The core never touches a window, a file dialog or the clipboard itself: it asks
// its Host. Three hosts exist: the Qt windows, the batch runner and the scripted
// test host. Every call is made on the thread that runs the listing.

#include <string>
#include <string_view>

class QImage;

namespace tavrix {

struct ItemList;

// The four kinds of modal message box.
enum class BoxKind { Error, Warning, Information, Confirmation };

// The button sets a box may offer.
// RestoreDiscardLater is the editor's question about a recovered listing: its
// buttons read Restore, Discard and Later and answer Yes, No and Cancel.
// SaveDiscardCancel is the question before a changed listing is closed or replaced.
// ReadOnlyAnywayCancel is the question about a listing another program has open:
// its buttons read Open read-only, Open anyway and Cancel and answer Yes, Ignore
// and Cancel.
enum class BoxButtons { OK, Abort, OKAbort, AbortIgnore, YesNo, OKCancel, RestoreDiscardLater,
                        SaveDiscardCancel, ReadOnlyAnywayCancel };

// The button the user chose.
enum class BoxAnswer { OK, Abort, Ignore, Yes, No, Cancel, Save, Discard };

struct DisplayArea {
    int width = 0;  // pixels of the picture area
    int height = 0; // pixels of the picture area
};

class ListingAccess;

class Host {
public:
    virtual ~Host() = default;

    // --- The listing (the editor's lines; 0-based indices, 8-bit bytes) ---
    virtual int LineCount() = 0;
    // The text of line `index` (0 <= index < LineCount()). The view stays valid
    // until the listing is next changed.
    virtual std::string_view Line(int index) = 0;

    // The folder of the listing's file (the file the editor opened or saved, the
    // file given to the batch runner), as 8-bit text; empty when the listing has
    // no file. Data files with relative names are looked up there.
    virtual std::string ListingFolder() { return {}; }

    // --- The display window ---
    // The run start asks for a display window sized to a page of pageWidthPx x
    // pageHeightPx pixels; the host answers with the size of the picture area it
    // can show (the page fills it when the host can make it that large).
    virtual DisplayArea SizeDisplayForPage(int pageWidthPx, int pageHeightPx) {
        return DisplayArea{pageWidthPx, pageHeightPx};
    }

    // --- Run control ---
    // A run begins (the windows show the busy cursor) and ends (the windows restore
    // the cursor and bring the finished picture forward).
    virtual void RunStarting() {}
    virtual void RunFinished() {}
    // Polled between lines now and then (every 16 lines); true ends the run after
    // the current line. A host with windows may let its event loop run here for a
    // moment, so that the windows repaint and a Stop control can be pressed; it
    // must then keep the user from starting another run or editing the listing.
    virtual bool StopRequested() { return false; }
    // Told, when the run state asks for warnings, of a line that runs without a
    // message but hardly as its writer meant (core/ListingWarnings has the
    // cases); each text is told once per run. The host must not change the
    // listing here.
    virtual void Warning(int /*lineIndex*/, std::string_view /*text*/) {}

    // --- Clipboard (pictures) ---
    // Replaces the clipboard's contents by the picture; false when there is no
    // clipboard.
    virtual bool SetClipboardImage(const QImage&) { return false; }
    // The clipboard's picture; false when it holds none.
    virtual bool ClipboardImage(QImage&) { return false; }

protected:
    // The calls during which the listing may change: the core makes them only
    // through ListingAccess, which moves the run's listing epoch with each, so
    // that no fetch note outlives the text it was taken of. A host implements
    // them; nothing holding a Host can call them.
    friend class ListingAccess;

    // Inserts a line before line `index` (index == LineCount() appends).
    virtual void InsertLine(int index, std::string_view text) = 0;
    virtual void AppendLine(std::string_view text) = 0;
    // Shows a modal box and returns the button chosen. A box never ends the program.
    virtual BoxAnswer Message(BoxKind kind, std::string_view text, BoxButtons buttons) = 0;
    // Called for every translated line when the run state asks for a trace.
    virtual void TraceLine(int /*lineIndex*/, const ItemList& /*items*/, int /*itemCount*/,
                           bool /*skipped*/) {}
};

} // namespace tavrix
