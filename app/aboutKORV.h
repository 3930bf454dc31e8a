#pragma once
// The about window: the model's name, its makers, the program's version and
// the model's web site. One shared window.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;

// "Version: " followed by major + minor / 100 in the program's default number
// text: 2 and 5 give "Version: 2.05", 2 and 10 "Version: 2.1", 2 and 0 "Version: 2".
QString versionLabelText(std::int32_t major, std::int32_t minor);

class aboutKORV : public QWidget {
    Q_OBJECT
public:
    // The open about window, or a new one, built, opened and shown.
    static aboutKORV* instance();
    // The open about window, or null; never creates one.
    static aboutKORV* existing();

    QLabel* StaticText1() const { return StaticText1_; }
    QLabel* StaticText2() const { return StaticText2_; }
    QLabel* StaticText3() const { return StaticText3_; }
    QLabel* StaticText4() const { return StaticText4_; }
    QLabel* StaticText5() const { return StaticText5_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QLabel* VersionText() const { return VersionText_; }

    void PushButton1_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    aboutKORV();
    void Layout();
    void CreateControls();
    void Event_Open();

    QLabel* StaticText1_ = nullptr;
    QLabel* StaticText2_ = nullptr;
    QLabel* StaticText3_ = nullptr;
    QLabel* StaticText4_ = nullptr;
    QLabel* StaticText5_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QLabel* VersionText_ = nullptr;
    static QPointer<aboutKORV> instance_;
};
