/*
 * Finds the identifier the linker stored in the running program by walking the note segments the
 * loader mapped, and keeps it as lowercase hex text. The first call of the public function does
 * the walk; later calls return the same string.
 */
#include "engine/platform/BuildId.h"

#include <cstring>
#include <elf.h>
#include <fmt/format.h>
#include <link.h>

namespace heft {

namespace {

// The NT_GNU_BUILD_ID note among the program's own loaded segments (the first object
// dl_iterate_phdr lists is the program).
int FindBuildId(dl_phdr_info* info, std::size_t, void* out) {
    std::string& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
        const char* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const char* name = at + sizeof(ElfW(Nhdr));
            // Name and description each take up a multiple of 4 bytes: a size of 5 is rounded up
            // to 8, and 20 stays 20.
            const char* desc = name + ((note->n_namesz + 3) & ~3u);
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                for (std::size_t k = 0; k < note->n_descsz; ++k)
                    id += fmt::format("{:02x}", static_cast<unsigned char>(desc[k]));
                return 1;
            }
            at = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    // A nonzero result ends dl_iterate_phdr, so a program without the note does not pick up a
    // shared library's id.
    return 1; // only the program itself
}

} // namespace

const std::string& BuildId() {
    static const std::string id = [] {
        std::string found;
        dl_iterate_phdr(FindBuildId, &found);
        return found.empty() ? std::string("unidentified") : found;
    }();
    return id;
}

} // namespace heft
