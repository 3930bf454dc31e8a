#include "message.h"

#include "BringToFront.h"
#include "CalculatorWindow.h"
#include "DesignFont.h"
#include "NumberText.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The text area's fixed place in the viewer.
constexpr std::int32_t kTextLeft = 20;
constexpr std::int32_t kTextTop = 30;
// The viewer's frame above and below the text area together.
constexpr std::int32_t kFrameHeight = 75;
// The text's distance from the text area's border at the left and right.
constexpr int kSideMargin = 4;
// Used when no calculator window is open to measure.
constexpr std::int32_t kDesignWindowWidth = 925;

std::int32_t saturate(std::int64_t v)
{
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// The text area. The sizing gives each line its text height plus 2 pixels, so
// the text runs without a document margin above and below and keeps its
// distance from the border at the sides only.
class ViewerTextArea : public QTextEdit {
public:
    explicit ViewerTextArea(QWidget* parent) : QTextEdit(parent)
    {
        document()->setDocumentMargin(0);
        setViewportMargins(kSideMargin, 0, kSideMargin, 0);
    }

    // The viewer's scroll bar, which alone moves the text.
    QScrollBar* lineBar = nullptr;

protected:
    // The wheel over the text turns the viewer's scroll bar, line by line as
    // over the bar itself. It never zooms (Ctrl+wheel): the sizing counted
    // lines of the text area's font as it is.
    void wheelEvent(QWheelEvent* e) override
    {
        if (lineBar && !lineBar->isHidden())
            QCoreApplication::sendEvent(lineBar, e);
        e->accept();
    }
};

std::function<std::int32_t()>& screenHeightSource()
{
    static std::function<std::int32_t()> source;
    return source;
}

std::int32_t mainScreenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}


} // namespace

ViewerGeometry computeViewerGeometry(std::int32_t windowWidth, std::int32_t screenHeight,
                                     std::int32_t lineHeight,
                                     const std::function<std::int32_t(std::int32_t)>& countLines)
{
    ViewerGeometry g;
    // Sums and products are formed in 64 bits and saturated, so that absurd
    // sizes give large numbers rather than wrapped ones.
    const std::int64_t W = windowWidth;
    const std::int64_t S = screenHeight;
    g.viewerWidth = windowWidth;
    g.textWidth = saturate(W - 30);
    g.lines = countLines ? countLines(g.textWidth) : 1;
    std::int64_t h = static_cast<std::int64_t>(g.lines) * lineHeight;
    g.textPixels = saturate(h);

    if (S - 225 < h) {
        g.textWidth = saturate(W - 50);
        g.lines = countLines ? countLines(g.textWidth) : 1;
        h = static_cast<std::int64_t>(g.lines) * lineHeight;
        g.textPixels = saturate(h);
        g.viewerHeight = saturate(S - 150);
        g.textHeight = saturate(static_cast<std::int64_t>(g.viewerHeight) - kFrameHeight);
        g.scrollBarVisible = true;
        // lines x (h - text height) / h: the lines that do not fit.
        // The difference is saturated first so that the 64-bit product cannot
        // overflow; the 32-bit result saturates the same way either way.
        const std::int32_t product =
            saturate(static_cast<std::int64_t>(g.lines) * saturate(h - g.textHeight));
        g.scrollBarMaximum =
            h == 0 ? 0 : korv::toInt32(static_cast<double>(product) / static_cast<double>(h));
        g.scrollBarHeight = g.textHeight;
        g.scrollBarLeft = saturate(static_cast<std::int64_t>(kTextLeft) + g.textWidth + 8);
        g.scrollBarTop = kTextTop;
    } else {
        g.textHeight = g.textPixels;
        g.viewerHeight = saturate(static_cast<std::int64_t>(g.textHeight) + kFrameHeight);
    }
    g.okTop = saturate(static_cast<std::int64_t>(g.viewerHeight) - 35);
    g.okLeft = saturate(W - 100);
    return g;
}

QPointer<message> message::instance_;

message* message::instance()
{
    if (!instance_) {
        instance_ = new message;
        instance_->show();
    }
    return instance_;
}

message* message::existing() { return instance_; }

message::message()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

void message::Layout()
{
    // A document window: title bar with close, minimise and maximise buttons,
    // resizable by the user. The sizing replaces the design size as soon as a
    // text is set.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Untitled"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(960, 683);
}

void message::CreateControls()
{
    auto* area = new ViewerTextArea(this);
    messagetext_ = area;
    messagetext_->setObjectName(QStringLiteral("messagetext"));
    messagetext_->setGeometry(kTextLeft, kTextTop, 899, 613);
    messagetext_->setReadOnly(true);
    messagetext_->setAcceptRichText(false);
    messagetext_->setLineWrapMode(QTextEdit::WidgetWidth);
    messagetext_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    messagetext_->setTabChangesFocus(true);
    // The viewer's own scroll bar does the scrolling.
    messagetext_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messagetext_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A one-pixel border: with the 2 pixels each line gets beyond its text
    // height, even a one-line text stays whole.
    messagetext_->setFrameStyle(QFrame::Box | QFrame::Plain);
    messagetext_->setLineWidth(1);
    messagetext_->setFont(designFont(12));
    QPalette pal = messagetext_->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    messagetext_->setPalette(pal);
    connect(messagetext_, &QTextEdit::textChanged, this, &message::messagetext_TextChange);

    msgOK_ = new QPushButton(QStringLiteral("OK"), this);
    msgOK_->setObjectName(QStringLiteral("msgOK"));
    msgOK_->setGeometry(862, 651, 69, 20);
    msgOK_->setAutoDefault(false);
    msgOK_->setDefault(false);
    msgOK_->setFont(designFont(12));
    connect(msgOK_, &QPushButton::clicked, this, &message::msgOK_Action);

    messagescrollbar_ = new QScrollBar(Qt::Vertical, this);
    messagescrollbar_->setObjectName(QStringLiteral("messagescrollbar"));
    messagescrollbar_->setGeometry(931, 24, 16, 615);
    messagescrollbar_->setRange(0, 100);
    messagescrollbar_->setValue(0);
    messagescrollbar_->setSingleStep(1);
    messagescrollbar_->setPageStep(20);
    messagescrollbar_->setTracking(true);
    messagescrollbar_->setFocusPolicy(Qt::StrongFocus);
    connect(messagescrollbar_, &QScrollBar::valueChanged, this,
            &message::messagescrollbar_ValueChanged);

    // The bar and the text stay in step. The text area's own scrolling keys
    // step the bar instead; any other move of the text (the text area shows
    // its cursor when a new text is set, follows a selection, keeps within a
    // changed range) is undone, so the text always shows the bar's line.
    area->lineBar = messagescrollbar_;
    QScrollBar* textBar = messagetext_->verticalScrollBar();
    connect(textBar, &QAbstractSlider::actionTriggered, this, &message::textAreaScrollAction);
    connect(textBar, &QAbstractSlider::valueChanged, this,
            [this] { scrollToLine(messagescrollbar_->value()); });

    setTabOrder(messagetext_, msgOK_);
    setTabOrder(msgOK_, messagescrollbar_);
}

std::int32_t message::CalcTextHeight(const QString& fontName, std::int32_t size)
{
    if (size < 1)
        return 0;
    QFont f = designFont(size);
    if (!fontName.isEmpty() && fontName != QLatin1String("System"))
        f.setFamily(fontName);
    return QFontMetrics(f).height() + 2;
}

void message::setScreenHeightSource(std::function<std::int32_t()> source)
{
    screenHeightSource() = std::move(source);
}

void message::setLinePitch(std::int32_t lineHeight)
{
    // No measurable line height: the text keeps its font's own spacing.
    if (lineHeight < 1)
        return;
    QTextDocument* doc = messagetext_->document();
    QTextBlockFormat pitch;
    pitch.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(pitch);

    // A line of fixed height carries its text some way down (the layout puts
    // the baseline four fifths down the line). The whole text is lifted by
    // that much, rounded up to whole pixels, so that each line's text starts
    // at the top of its line and the spare pixels lie below it, where the
    // text area's border may take them from the last line shown. The lift
    // is given back below the last line: the text stays lines x lineHeight
    // high.
    const QTextBlock first = doc->begin();
    doc->documentLayout()->blockBoundingRect(first); // lays the block out
    const QTextLayout* tl = first.layout();
    const qreal drop = tl && tl->lineCount() > 0 ? tl->lineAt(0).y() : 0;
    const qreal lift = std::ceil(drop);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setTopMargin(-lift);
    frame.setBottomMargin(lift);
    doc->rootFrame()->setFrameFormat(frame);
}

std::int32_t message::countTextLines() const
{
    QTextDocument* doc = messagetext_->document();
    // The text area wraps at its viewport: with its own scroll bars off, its
    // contents rectangle less the side margins. Laying the document out at
    // that width here gives the count even before the widget has processed
    // its resize.
    doc->setTextWidth(std::max(messagetext_->contentsRect().width() - 2 * kSideMargin, 0));
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    std::int64_t lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        layout->blockBoundingRect(b); // lays the block out
        if (const QTextLayout* tl = b.layout())
            lines += std::max(tl->lineCount(), 1);
        else
            lines += 1;
    }
    return saturate(std::max<std::int64_t>(lines, 1));
}

void message::messagetext_TextChange()
{
    // Setting the lines' spacing changes the contents once more.
    if (sizing_)
        return;
    QScopedValueRollback<bool> sizing(sizing_, true);

    const CalculatorWindow* calc = CalculatorWindow::existing();
    std::int32_t windowWidth = kDesignWindowWidth;
    if (calc)
        windowWidth = calc->content() ? calc->content()->width() : calc->width();
    const std::int32_t screenHeight =
        screenHeightSource() ? screenHeightSource()() : mainScreenHeight();
    const QFont& font = messagetext_->font();
    const std::int32_t lh = CalcTextHeight(font.family(), font.pixelSize());
    setLinePitch(lh);

    const std::int32_t left = messagetext_->x();
    const std::int32_t top = messagetext_->y();
    const ViewerGeometry g = computeViewerGeometry(
        windowWidth, screenHeight, lh, [this, left, top](std::int32_t width) {
            messagetext_->setGeometry(left, top, std::max(width, 0), messagetext_->height());
            return countTextLines();
        });

    messagetext_->setGeometry(left, top, std::max(g.textWidth, 0), std::max(g.textHeight, 0));
    resize(std::max(g.viewerWidth, 0), std::max(g.viewerHeight, 0));
    if (g.scrollBarVisible) {
        messagescrollbar_->setVisible(true);
        messagescrollbar_->setMaximum(std::max(g.scrollBarMaximum, 0));
        messagescrollbar_->setGeometry(g.scrollBarLeft, g.scrollBarTop,
                                       messagescrollbar_->width(), std::max(g.scrollBarHeight, 0));
    } else {
        messagescrollbar_->setVisible(false);
    }
    msgOK_->move(g.okLeft, g.okTop);
    // The scroll bar's value is left as it is; the text follows it.
    scrollToLine(messagescrollbar_->value());
    bringToFront(this);
}

void message::msgOK_Action()
{
    if (message* m = instance_)
        m->close();
}

void message::messagescrollbar_ValueChanged() { scrollToLine(messagescrollbar_->value()); }

void message::scrollToLine(std::int32_t line)
{
    QScrollBar* textBar = messagetext_->verticalScrollBar();
    // Without the scroll bar the whole text fits and shows from its top.
    if (messagescrollbar_->isHidden()) {
        textBar->setValue(0);
        return;
    }
    QTextDocument* doc = messagetext_->document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    qreal y = 0;
    bool found = false;
    qreal lastBottom = 0; // the bottom of the last line's text
    std::int32_t remaining = std::max(line, 0);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF box = layout->blockBoundingRect(b);
        const QTextLayout* tl = b.layout();
        const int count = tl ? tl->lineCount() : 0;
        if (!found && remaining < count) {
            // The top of the line's height, where its text starts.
            y = std::ceil(box.top() + tl->lineAt(remaining).y());
            found = true;
        } else if (!found) {
            remaining -= std::max(count, 1);
            y = box.bottom();
        }
        if (count > 0) {
            const QTextLine last = tl->lineAt(count - 1);
            lastBottom = box.top() + last.y() + last.height();
        } else {
            lastBottom = box.bottom();
        }
    }
    // At the bar's maximum the last line shows whole. The sizing rounds the
    // maximum down, so where the text area is not a whole number of lines
    // high this last step goes part of a line further than one line.
    if (line >= messagescrollbar_->maximum())
        y = std::max(y, std::ceil(lastBottom - messagetext_->viewport()->height()));
    // Within the text area's own range, before the conversion to whole pixels.
    textBar->setValue(static_cast<int>(std::clamp<qreal>(y, 0, textBar->maximum())));
}

void message::textAreaScrollAction(int action)
{
    if (!messagescrollbar_->isHidden()) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub:
        case QAbstractSlider::SliderToMinimum:
        case QAbstractSlider::SliderToMaximum:
            messagescrollbar_->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
            break;
        default:
            break;
        }
    }
    // Whether the bar moved or not, the text area's own step is replaced by
    // the bar's line.
    scrollToLine(messagescrollbar_->value());
}

std::int32_t message::firstVisibleLine() const
{
    QTextDocument* doc = messagetext_->document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const qreal y = messagetext_->verticalScrollBar()->value();
    std::int32_t line = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF box = layout->blockBoundingRect(b);
        const QTextLayout* tl = b.layout();
        const int count = tl ? tl->lineCount() : 0;
        for (int i = 0; i < count; ++i) {
            if (box.top() + tl->lineAt(i).y() + tl->lineAt(i).height() / 2 > y)
                return line;
            ++line;
        }
        if (count == 0)
            ++line;
    }
    return std::max(line - 1, 0);
}

void message::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // A closed viewer is gone for the accessor even before its deferred
    // deletion: the next command builds a fresh one.
    if (event->isAccepted() && instance_ == this)
        instance_ = nullptr;
}
