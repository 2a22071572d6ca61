#pragma once
// A widget repainted at a human pace while a long loop runs: while one
// lives, the widget (and what it holds) takes no repaint, except in a pump
// of the events run through Bombear once `cadaMs` have passed since the
// last one (with no Bombear, none); when it ends the widget is repainted once. The loop's own pumps
// keep running at their pace for everything else (a progress notice, its
// cancel button). A widget already frozen by its owner is left as it is.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class PinturaEspaciada {
public:
    PinturaEspaciada(QWidget* widget, int cadaMs);
    ~PinturaEspaciada();
    PinturaEspaciada(const PinturaEspaciada&) = delete;
    PinturaEspaciada& operator=(const PinturaEspaciada&) = delete;

    // Runs `bomba` (a pump of the events), letting the widget repaint in it
    // when its time has come.
    template <class Bomba>
    void Bombear(Bomba&& bomba) {
        const bool pintar = widget_ && reloj_.elapsed() >= cadaMs_;
        if (pintar) widget_->setUpdatesEnabled(true);
        bomba();
        if (pintar) {
            if (widget_) widget_->setUpdatesEnabled(false);
            reloj_.restart();
        }
    }

private:
    QPointer<QWidget> widget_;  // null when there is nothing to hold
    int cadaMs_;
    QElapsedTimer reloj_;
};
