// The one translation unit that holds the implementations of the single-header libraries the
// renderer uses: stb_truetype (glyphs) and stb_image_write (screenshots).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
