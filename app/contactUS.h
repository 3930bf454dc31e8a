#pragma once
// The contact window: the model's name, its web address and a contact e-mail
// address. One shared window.

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

class contactUS : public QWidget {
    Q_OBJECT
public:
    // The open contact window, or a new one, built and shown.
    static contactUS* instance();
    // The open contact window, or null; never creates one.
    static contactUS* existing();

    QLabel* StaticText1() const { return StaticText1_; }
    QLabel* StaticText4() const { return StaticText4_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QLabel* StaticText5() const { return StaticText5_; }

    void PushButton1_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    contactUS();
    void Layout();
    void CreateControls();

    QLabel* StaticText1_ = nullptr;
    QLabel* StaticText4_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QLabel* StaticText5_ = nullptr;
    static QPointer<contactUS> instance_;
};
