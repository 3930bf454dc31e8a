/*
 * Builds the about window and keeps one shared instance of it. instance() constructs the window,
 * lays out its labels and OK button at fixed positions through the infowindow helpers, then
 * replaces the design version text with the computed one before showing it. The OK button closes
 * the window. An accepted close clears the shared pointer, so the next call to instance() builds a
 * fresh window and computes the version again.
 */
#include "aboutKORV.h"

#include "InfoWindow.h"
#include "NumberText.h"
#include "Version.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

using infowindow::makeLabel;

// versionNumber folds the two parts into one number. The program's default number text then writes
// it, so trailing zeros of the minor part drop, as in the header's examples.
QString versionLabelText(std::int32_t major, std::int32_t minor)
{
    return QStringLiteral("Version: ")
           + QString::fromStdString(korv::defaultNumberText(versionNumber(major, minor)));
}

QPointer<aboutKORV> aboutKORV::instance_;

aboutKORV* aboutKORV::instance()
{
    // instance_ is a QPointer, so it also reads null once the window object has been destroyed,
    // and a new window is built then.
    if (!instance_) {
        instance_ = new aboutKORV;
        // The open event runs before show(), so the window never appears with the design text
        // "Version: 2.0".
        instance_->Event_Open();
        instance_->show();
    }
    return instance_;
}

aboutKORV* aboutKORV::existing() { return instance_; }

aboutKORV::aboutKORV()
{
    Layout();
    CreateControls();
}

void aboutKORV::Layout() { infowindow::setUpWindow(this, 300, 300); }

void aboutKORV::CreateControls()
{
    StaticText1_ = infowindow::makeTitleLabel(this, 29, 20, 248, 32);
    StaticText2_ = makeLabel(this, "StaticText2", 30, 56, 229, 64,
                             QStringLiteral("Developed by\r"
                                            "the Corvane Heart Failure\r"
                                            "Model Project team:\r"
                                            "model and calculator authors"),
                             true, Qt::AlignHCenter);
    StaticText3_ = makeLabel(this, "StaticText3", 29, 141, 239, 34,
                             QStringLiteral("Copyright 2024-2026\r"
                                            "Corvane Heart Failure Model Project"),
                             true, Qt::AlignHCenter);
    StaticText4_ = makeLabel(this, "StaticText4", 41, 187, 139, 20,
                             QStringLiteral("Visit the website at:"), false, Qt::AlignLeft);
    StaticText5_ = makeLabel(this, "StaticText5", 41, 210, 194, 20,
                             QStringLiteral("https://example.org/korv"), false, Qt::AlignLeft);
    PushButton1_ = infowindow::makeOkButton(this, 210, 260, 80, 20);
    // Closing through close() sends a close event, so closeEvent's clearing of the shared pointer
    // runs.
    connect(PushButton1_, &QPushButton::clicked, this, &aboutKORV::PushButton1_Action);
    // The design text; the open event always replaces it.
    VersionText_ = makeLabel(this, "VersionText", 28, 258, 84, 20,
                             QStringLiteral("Version: 2.0") + QString(26, QLatin1Char(' ')), false,
                             Qt::AlignLeft);
}

void aboutKORV::Event_Open() { VersionText_->setText(versionLabelText(kMajorVersion, kMinorVersion)); }

void aboutKORV::PushButton1_Action() { close(); }

void aboutKORV::closeEvent(QCloseEvent* event)
{
    // The base handler runs first so that isAccepted reflects its outcome. The instance_ == this
    // check stops a close of any other instance from clearing the pointer to the live one.
    QWidget::closeEvent(event);
    // Gone for the accessor at once, before the deferred deletion: the next
    // command builds a fresh window and computes its version again.
    if (event->isAccepted() && instance_ == this)
        instance_ = nullptr;
}
