// The one translation unit that holds the implementations of the single-header libraries the
// renderer uses: stb_truetype (glyphs), stb_image_write (screenshots) and stb_image (reading
// them back, PNG only).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
