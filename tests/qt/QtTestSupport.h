// Input as the platform delivers it, for widgets of the tests.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qttest {

inline void Mouse(QWidget* W, QEvent::Type Type, QPoint P, Qt::MouseButton Button = Qt::LeftButton,
                  Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    const Qt::MouseButtons Held =
        Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button);
    QMouseEvent E(Type, QPointF(P), W->mapToGlobal(QPointF(P)), Button, Held, Modifiers);
    QApplication::sendEvent(W, &E);
}

inline void Click(QWidget* W, QPoint P, Qt::MouseButton Button = Qt::LeftButton) {
    Mouse(W, QEvent::MouseButtonPress, P, Button);
    Mouse(W, QEvent::MouseButtonRelease, P, Button);
}

inline void DoubleClick(QWidget* W, QPoint P) {
    Click(W, P);
    Mouse(W, QEvent::MouseButtonDblClick, P);
    Mouse(W, QEvent::MouseButtonRelease, P);
}

inline void MoveMouse(QWidget* W, QPoint P) {
    QMouseEvent E(QEvent::MouseMove, QPointF(P), W->mapToGlobal(QPointF(P)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(W, &E);
}

inline void Key(QWidget* W, int K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
                const QString& Text = {}) {
    QKeyEvent Press(QEvent::KeyPress, K, Modifiers, Text);
    QApplication::sendEvent(W, &Press);
    QKeyEvent Release(QEvent::KeyRelease, K, Modifiers, Text);
    QApplication::sendEvent(W, &Release);
}

// Runs Action on the modal dialog once it is up (message boxes and dialogs block their caller).
inline void WhenModal(std::function<void(QWidget*)> Action) {
    auto* Poll = new QTimer;
    Poll->setInterval(5);
    QObject::connect(Poll, &QTimer::timeout, [Poll, Action] {
        QWidget* Modal = QApplication::activeModalWidget();
        if (!Modal || !Modal->isVisible()) return;
        Poll->stop();
        Poll->deleteLater();
        Action(Modal);
    });
    Poll->start();
}

// Gives the window the keyboard as the window system does when the user activates it.
inline void Activate(QWidget* Window) {
    Window->show();
    Window->activateWindow();
    QApplication::setActiveWindow(Window);
    QApplication::processEvents();
}

}  // namespace qttest
