#pragma once
// The texts of one result column made from UTF-8 bytes, an equal text shared:
// names, codes and types repeat over many rows, and a shared QString costs no
// allocation of its own and no memory. Only short texts are looked for, only
// once the column has given a few (a keyed read of a row never pays for the
// table), and a column whose texts seldom repeat stops looking.

#include <QString>
#include <memory>

class TextosRepetidos {
public:
    // What QString::fromUtf8(t, n) gives.
    QString texto(const char* t, int n);

private:
    static constexpr int kLargoMaximo = 40;  // bytes of the texts looked for
    struct Hueco {
        int largo = -1;
        char bytes[kLargoMaximo];
        QString texto;
    };
    std::unique_ptr<Hueco[]> huecos_;  // one per hash value
    int leidos_ = 0;                   // texts made before looking
    int buscados_ = 0, hallados_ = 0;  // in the current stretch of looking
    bool buscar_ = true;
};
