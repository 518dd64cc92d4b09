/*
 * The add-on's registry key as a browser process of another program reads
 * it: set for one test, and put back as it was afterwards.
 */
#ifndef TP_HOST_PRODUCT_KEY_H
#define TP_HOST_PRODUCT_KEY_H

#include <string>
#include <vector>
#include <windows.h>

/* While alive, "Software\KestrAva\Tarnpoint" of the real HKEY_CURRENT_USER
 * names installDir and remembers no search; the values it replaced, or
 * the key's absence, come back at its end. */
class ProductKey {
  public:
    explicit ProductKey(const std::string &installDir);
    ~ProductKey();
    ProductKey(const ProductKey &) = delete;
    ProductKey &operator=(const ProductKey &) = delete;

  private:
    struct Saved {
        std::string name;
        bool present;
        DWORD type;
        std::vector<BYTE> data;
    };
    HKEY key_ = nullptr;
    bool created_ = false;
    std::vector<Saved> saved_;
};

#endif
