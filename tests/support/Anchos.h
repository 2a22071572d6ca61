#pragma once
// The widths check every window's tests run: no text wider than its control.
//
//     ventana.show();                 // or lay it out at the size the user sees
//     ComprobarAnchos(&ventana);      // fails the running test, one line per text
//
// It walks the window (itself included) and measures, in each control's own
// font and with "&" mnemonics taken out, the text of every label, push button,
// check box, radio button, tool button and group box title against the room the
// control gives it: the control's contents area, cut by the edges of its
// parents and by visible siblings drawn over it. Only controls visible in the
// window are measured: put the window in the state that shows a control (a
// loading grid's cancel button, a filled caption) before checking it.
//
// `excepciones` names controls whose geometry cannot hold their text in any
// font, each as "Control" or "Ancestro/Control" (object names; the ancestor may
// be any of the control's parents). The shared controls' own exceptions are
// always added (see Anchos.cpp), so a window embedding them names none of them.

#include <QStringList>

class QWidget;

void ComprobarAnchos(QWidget* ventana, const QStringList& excepciones = {});

// The same check, as one line per text that does not fit (empty when all fit).
QStringList TextosQueNoCaben(QWidget* ventana, const QStringList& excepciones = {});
