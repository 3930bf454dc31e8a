#pragma once
// Bringing a secondary window to the front when it is asked for again.

class QWidget;

// Shows the window and brings it to the front, also when it was minimised.
void bringToFront(QWidget* w);
