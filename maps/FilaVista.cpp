/*
 * Stores a row's key and first texts in the row, and falls back to QTreeWidgetItem's store for the
 * rest. For those columns data looks at escritas_ first, then ajenas_, and with neither bit set
 * answers an empty QVariant without asking the base. Iniciar and EscribirCallado write the members
 * directly, while setData also tells the list. Sorting goes through the list's Antes.
 */
#include "maps/FilaVista.h"

#include "maps/VistaLista.h"

#include <QStringList>
#include <cstring>

namespace {
bool esTexto(int rol) { return rol == Qt::DisplayRole || rol == Qt::EditRole; }
}  // namespace

QVariant FilaVista::data(int columna, int rol) const {
    if (esTexto(rol) && guarda(columna)) {
        if (escritas_ & bit(columna)) return textos_[columna];
        if (!(ajenas_ & bit(columna))) return QVariant();
    } else if (rol == kRolClave && columna == 0 && conClave_) {
        return clave_;
    }
    return QTreeWidgetItem::data(columna, rol);
}

void FilaVista::setData(int columna, int rol, const QVariant& valor) {
    const bool texto = valor.typeId() == QMetaType::QString;
    if (rol == kRolClave && columna == 0 && (texto || conClave_)) {
        if (texto && conClave_ && clave_ == valor.toString()) return;
        conClave_ = texto;
        clave_ = texto ? valor.toString() : QString();
        // A key that is not text moves to the base store; conClave_ is already false, so data
        // looks there.
        if (!texto) QTreeWidgetItem::setData(columna, rol, valor);
    } else if (esTexto(rol) && guarda(columna)) {
        const bool escrita = escritas_ & bit(columna);
        if (!texto) {
            // Any other value goes to the item's store, which then answers.
            escritas_ &= ~bit(columna);
            textos_[columna] = QString();
            if (valor.isValid()) ajenas_ |= bit(columna);
            else ajenas_ &= ~bit(columna);
            QTreeWidgetItem::setData(columna, rol, valor);
            // If the row held no text, the base call has done any notifying. If it did, the base
            // may see no change in its own store, so the signal below is needed.
            if (!escrita) return;
        } else {
            // Unchanged as QVariant compares two texts (a null text equals an empty one).
            const QString nuevo = valor.toString();
            if (escrita && textos_[columna] == nuevo) return;
            if (!escrita && (ajenas_ & bit(columna)) && QTreeWidgetItem::data(columna, rol) == valor) return;
            textos_[columna] = nuevo;
            escritas_ |= bit(columna);
        }
    } else {
        QTreeWidgetItem::setData(columna, rol, valor);
        return;
    }
    emitDataChanged();
}

bool FilaVista::operator<(const QTreeWidgetItem& otra) const {
    // The cast is unchecked: a FilaVista may only be put in a VistaLista.
    const auto* lista = static_cast<const VistaLista*>(treeWidget());
    return lista ? lista->Antes(*this, otra) : QTreeWidgetItem::operator<(otra);
}

void FilaVista::Iniciar(const QString& clave, const QStringList& textos) {
    conClave_ = true;
    clave_ = clave;
    const qsizetype n = textos.size();
    for (qsizetype c = 0; c < n; ++c) {
        const QString& t = textos.at(c);
        if (c > 0 && t.isEmpty()) continue;
        if (guarda(int(c))) {
            textos_[c] = t;
            escritas_ |= bit(int(c));
        } else {
            setText(int(c), t);
        }
    }
    // Even without texts, column 0 ends up holding an empty text, not an invalid value.
    if (n == 0) setText(0, QString());
}

// The reference points into the row or to `copia`, so it lasts only until either changes.
const QString& FilaVista::Texto(const QTreeWidgetItem& fila, int columna, QString& copia) {
    if (fila.type() == kTipo && guarda(columna)) {
        const auto& f = static_cast<const FilaVista&>(fila);
        if (f.escritas_ & bit(columna)) return f.textos_[columna];
        if (!(f.ajenas_ & bit(columna))) {
            copia = QString();
            return copia;
        }
    }
    copia = fila.text(columna);
    return copia;
}

void FilaVista::EscribirCallado(QTreeWidgetItem& fila, int columna, const QString& texto) {
    if (fila.type() != kTipo || !guarda(columna)) {
        fila.setText(columna, texto);
        return;
    }
    auto& f = static_cast<FilaVista&>(fila);
    f.textos_[columna] = texto;
    // The ajenas_ bit may stay set: escritas_ is tested first everywhere.
    f.escritas_ |= bit(columna);
}

bool TextoAntes(QStringView a, QStringView b) {
    const qsizetype n = qMin(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    qsizetype i = 0;
    // Most of two names is the same plain letters: passed four at a time.
    for (; i + 4 <= n; i += 4) {
        quint64 p, q;
        std::memcpy(&p, x + i, sizeof p);
        std::memcpy(&q, y + i, sizeof q);
        // The mask finds any unit of 0x80 or more. A block that differs, even by case alone, is
        // left to the loop below, which resumes at the same `i`.
        if (p != q || (p & 0xFF80FF80FF80FF80ull) != 0) break;
    }
    for (; i < n; ++i) {
        char16_t p = x[i], q = y[i];
        if (p == q && p < 0x80) continue;
        // Past plain ASCII, Qt's own fold (surrogates, special cases) from here:
        // the characters before change nothing of how the rest folds.
        if (p >= 0x80 || q >= 0x80) return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive) < 0;
        // Letters fold to lower case, so "_" (95) sorts before "A" (folded to 97). The unsigned
        // subtraction wraps for characters below "A", which fails the test.
        if (char16_t(p - u'A') < 26) p += 32;
        if (char16_t(q - u'A') < 26) q += 32;
        if (p != q) return p < q;
    }
    // One text is the start of the other: "Sol" sorts before "Solana" as 3 < 6.
    return a.size() < b.size();
}
