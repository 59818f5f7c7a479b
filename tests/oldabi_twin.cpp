// Makes the twin of an old-ABI launcher that Debian's EABI C library can run
// under qemu-arm: the same bytes, but for what it asks of the C library. The
// interpreter /lib/ld-linux.so.2 becomes /lib/ld-linux.so.3, and the symbol
// versions GLIBC_2.0 and GLIBC_2.1 become GLIBC_2.4, each name rewritten in
// place (all are of one length) with its hash. The launcher's own code makes
// no system call, so the twin runs exactly the code that goes onto the card.
//
// Usage: oldabi_twin LAUNCHER TWIN

#include <elf.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

const char old_interpreter[] = "/lib/ld-linux.so.2";
const char new_interpreter[] = "/lib/ld-linux.so.3";
const char new_version[] = "GLIBC_2.4";

// The classic ELF hash of a version name, which the loader compares with
// vna_hash before it compares the names.
Elf32_Word elf_hash(const char *name)
{
    Elf32_Word hash = 0;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(name); *c; ++c) {
        hash = (hash << 4) + *c;
        Elf32_Word high = hash & 0xf0000000;
        if (high)
            hash ^= high >> 24;
        hash &= ~high;
    }
    return hash;
}

struct Image {
    std::vector<char> bytes;
    std::string error;

    // A T at offset, or null where it doesn't lie wholly in the file.
    template <class T> T *at(size_t offset, size_t count = 1)
    {
        if (offset > bytes.size() || count > (bytes.size() - offset) / sizeof(T)) {
            error = "the file ends inside a table at offset " + std::to_string(offset);
            return nullptr;
        }
        return reinterpret_cast<T *>(bytes.data() + offset);
    }
};

bool rename_interpreter(Image &image, const Elf32_Ehdr &header)
{
    Elf32_Phdr *segments = image.at<Elf32_Phdr>(header.e_phoff, header.e_phnum);
    if (!segments)
        return false;
    for (int i = 0; i < header.e_phnum; ++i) {
        if (segments[i].p_type != PT_INTERP)
            continue;
        char *name = image.at<char>(segments[i].p_offset, sizeof old_interpreter);
        if (!name || segments[i].p_filesz != sizeof old_interpreter ||
            memcmp(name, old_interpreter, sizeof old_interpreter) != 0) {
            image.error = std::string("the interpreter is not ") + old_interpreter;
            return false;
        }
        memcpy(name, new_interpreter, sizeof new_interpreter);
        return true;
    }
    image.error = "no interpreter";
    return false;
}

// Renames every version that the program needs, all of which must be the
// old ABI's GLIBC_2.0 or GLIBC_2.1.
bool rename_versions(Image &image, const Elf32_Ehdr &header)
{
    Elf32_Shdr *sections = image.at<Elf32_Shdr>(header.e_shoff, header.e_shnum);
    if (!sections)
        return false;
    int renamed = 0;
    for (int i = 0; i < header.e_shnum; ++i) {
        if (sections[i].sh_type != SHT_GNU_verneed)
            continue;
        if (sections[i].sh_link >= header.e_shnum) {
            image.error = "the version table names no string table";
            return false;
        }
        const Elf32_Shdr &strings = sections[sections[i].sh_link];
        size_t need = sections[i].sh_offset;
        for (Elf32_Word n = 0; n < sections[i].sh_info; ++n) {
            Elf32_Verneed *needed = image.at<Elf32_Verneed>(need);
            if (!needed)
                return false;
            size_t aux = need + needed->vn_aux;
            for (int a = 0; a < needed->vn_cnt; ++a) {
                Elf32_Vernaux *version = image.at<Elf32_Vernaux>(aux);
                if (!version)
                    return false;
                if (version->vna_name >= strings.sh_size) {
                    image.error = "a version's name lies outside its string table";
                    return false;
                }
                char *name =
                    image.at<char>(strings.sh_offset + version->vna_name, sizeof new_version);
                if (!name)
                    return false;
                if (strcmp(name, "GLIBC_2.0") != 0 && strcmp(name, "GLIBC_2.1") != 0) {
                    image.error = std::string("needs the version ") + name;
                    return false;
                }
                memcpy(name, new_version, sizeof new_version);
                version->vna_hash = elf_hash(new_version);
                ++renamed;
                aux += version->vna_next;
            }
            need += needed->vn_next;
        }
    }
    if (renamed == 0) {
        image.error = "no symbol versions";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: oldabi_twin LAUNCHER TWIN\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    Image image;
    image.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Elf32_Ehdr *header = image.at<Elf32_Ehdr>(0);
    if (!header || memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS32 || header->e_ident[EI_DATA] != ELFDATA2LSB ||
        header->e_machine != EM_ARM) {
        fprintf(stderr, "oldabi_twin: %s is not a 32-bit little-endian ARM program\n", argv[1]);
        return 1;
    }
    Elf32_Ehdr copy = *header;
    if (!rename_interpreter(image, copy) || !rename_versions(image, copy)) {
        fprintf(stderr, "oldabi_twin: %s: %s\n", argv[1], image.error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(image.bytes.data(), static_cast<std::streamsize>(image.bytes.size()));
    out.close();
    // As executable as the launcher.
    struct stat launcher;
    if (!out || stat(argv[1], &launcher) != 0 || chmod(argv[2], launcher.st_mode & 07777) != 0) {
        fprintf(stderr, "oldabi_twin: can't write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
