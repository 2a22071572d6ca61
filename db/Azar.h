#pragma once
// Deterministic pseudo-random numbers (splitmix64): the same seed gives the same
// data set on every machine and compiler, unlike the standard distributions.

#include <QStringList>
#include <cstdint>

namespace orvdb {

class Azar {
public:
    explicit Azar(std::uint64_t semilla) : estado_(semilla) {}

    std::uint64_t siguiente() {
        std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number from desde to hasta, both included.
    int entre(int desde, int hasta) { return desde + int(siguiente() % std::uint64_t(hasta - desde + 1)); }
    // True about `porCiento` times in a hundred.
    bool probabilidad(int porCiento) { return entre(1, 100) <= porCiento; }
    template <class Lista>
    const auto& elegir(const Lista& lista) {
        return lista[entre(0, int(std::size(lista)) - 1)];
    }

private:
    std::uint64_t estado_;
};

}  // namespace orvdb
