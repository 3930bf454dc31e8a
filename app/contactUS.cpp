/*
 * Builds the contact window, a single shared instance with a title, the web address, an e-mail
 * line and an OK button. It follows the about window's pattern without an open event. instance()
 * builds and shows the window, OK closes it, and an accepted close clears the shared pointer for
 * the next call.
 */
#include "contactUS.h"

#include "InfoWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

using infowindow::makeLabel;

QPointer<contactUS> contactUS::instance_;

contactUS* contactUS::instance()
{
    // The QPointer also reads null after the window is destroyed, so a destroyed window is rebuilt
    // here.
    if (!instance_) {
        instance_ = new contactUS;
        instance_->show();
    }
    return instance_;
}

contactUS* contactUS::existing() { return instance_; }

contactUS::contactUS()
{
    Layout();
    CreateControls();
}

void contactUS::Layout() { infowindow::setUpWindow(this, 297, 246); }

void contactUS::CreateControls()
{
    StaticText1_ = infowindow::makeTitleLabel(this, 31, 20, 248, 32);
    StaticText4_ = makeLabel(this, "StaticText4", 43, 64, 195, 48,
                             QStringLiteral("Visit the website at:\r\rhttps://example.org/korv"),
                             true, Qt::AlignLeft);
    PushButton1_ = infowindow::makeOkButton(this, 181, 206, 80, 20);
    connect(PushButton1_, &QPushButton::clicked, this, &contactUS::PushButton1_Action);
    StaticText5_ = makeLabel(this, "StaticText5", 43, 140, 234, 54,
                             QStringLiteral("Comments/Questions/Bugs?:\r\remail: korv@example.org"),
                             true, Qt::AlignLeft);
}

void contactUS::PushButton1_Action() { close(); }

void contactUS::closeEvent(QCloseEvent* event)
{
    // The shared pointer is cleared only after the base handler accepts the close, and only if it
    // still points to this window.
    QWidget::closeEvent(event);
    // Gone for the accessor at once, before the deferred deletion.
    if (event->isAccepted() && instance_ == this)
        instance_ = nullptr;
}
