// Replays saved inputs through a fuzz target, so that every build checks the
// seed corpus and the inputs that once broke the code, with any compiler.
// Arguments: files or folders of inputs. A failing input aborts the program,
// its name printed first.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo);

namespace {

int reproducir(const std::filesystem::path& archivo) {
    std::ifstream entrada(archivo, std::ios::binary);
    const std::vector<char> datos((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "%s\n", archivo.string().c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(datos.data()), datos.size());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int entradas = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path ruta(argv[i]);
        if (std::filesystem::is_directory(ruta)) {
            for (const auto& e : std::filesystem::directory_iterator(ruta))
                if (e.is_regular_file()) entradas += reproducir(e.path());
        } else if (std::filesystem::is_regular_file(ruta)) {
            entradas += reproducir(ruta);
        } else {
            std::fprintf(stderr, "No existe: %s\n", argv[i]);
            return 2;
        }
    }
    std::printf("%d entradas sin fallas\n", entradas);
    return entradas > 0 ? 0 : 2;
}
