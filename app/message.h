#pragma once
// The text viewer: one shared window that shows a read-only text, sizes itself
// to the text, to the calculator window's width and to the main screen's
// height, and brings its own scroll bar when the text is taller than the
// screen allows. The text area draws its lines exactly one line height apart,
// the height the sizing counts, and the scroll bar alone moves the text.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPushButton;
class QScrollBar;
class QTextEdit;

// Where the sizing puts the viewer and its controls. Every quantity is whole
// pixels; the text area's left (20) and top (30) never change.
struct ViewerGeometry {
    std::int32_t viewerWidth = 0;
    std::int32_t viewerHeight = 0;
    std::int32_t textWidth = 0;
    std::int32_t textHeight = 0;
    std::int32_t lines = 0;       // lines counted at the final text width
    std::int32_t textPixels = 0;  // lines x line height, the "h" of the sizing
    bool scrollBarVisible = false;
    // Set only when the scroll bar is shown; otherwise the bar keeps what it had.
    std::int32_t scrollBarMaximum = 0;
    std::int32_t scrollBarLeft = 0;
    std::int32_t scrollBarTop = 0;
    std::int32_t scrollBarHeight = 0;
    std::int32_t okLeft = 0;
    std::int32_t okTop = 0;
};

// The sizing, free of any widget so that it can be checked with plain numbers.
// windowWidth: the calculator window's width; screenHeight: the main screen's
// height; lineHeight: one line's height in the viewer; countLines(width): the
// number of lines the text takes when the text area is that wide (asked once
// at windowWidth - 30 and, when the scroll bar is needed, again at
// windowWidth - 50).
ViewerGeometry computeViewerGeometry(std::int32_t windowWidth, std::int32_t screenHeight,
                                     std::int32_t lineHeight,
                                     const std::function<std::int32_t(std::int32_t)>& countLines);

class message : public QWidget {
    Q_OBJECT
public:
    // The open viewer, or a new one, built and shown.
    static message* instance();
    // The open viewer, or null; never creates one.
    static message* existing();

    QTextEdit* messagetext() const { return messagetext_; }
    QPushButton* msgOK() const { return msgOK_; }
    QScrollBar* messagescrollbar() const { return messagescrollbar_; }

    // Height in pixels of one line of text in the given font and size, as the
    // viewer lays it out: the font's text height plus 2. "System" (or an empty
    // name) is the fixed-layout windows' face (DesignFont.h); a size below 1
    // gives 0.
    static std::int32_t CalcTextHeight(const QString& fontName, std::int32_t size);

    // The main screen's height in pixels as the sizing reads it. The source
    // can be replaced so that the sizing can be tried for screens other than
    // the one at hand; an empty function restores the main screen.
    static void setScreenHeightSource(std::function<std::int32_t()> source);

    // The number of lines the text area shows at its current width, wrapped
    // lines included; an empty text is one line.
    std::int32_t countTextLines() const;
    // The line shown at the top of the text area, counted from 0.
    std::int32_t firstVisibleLine() const;

    // Sizes the viewer and its controls to the text, shows the line the
    // scroll bar stands on and brings the viewer to the front. Runs whenever
    // the text area's text changes.
    void messagetext_TextChange();
    void msgOK_Action();
    void messagescrollbar_ValueChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    message();
    void Layout();
    void CreateControls();
    void setLinePitch(std::int32_t lineHeight);
    void scrollToLine(std::int32_t line);
    void textAreaScrollAction(int action);

    QTextEdit* messagetext_ = nullptr;
    QPushButton* msgOK_ = nullptr;
    QScrollBar* messagescrollbar_ = nullptr;
    // Set while the handler adjusts the text's format, which changes the text
    // area's contents again.
    bool sizing_ = false;
    static QPointer<message> instance_;
};
