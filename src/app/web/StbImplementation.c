/* The desktop links the bodies of the stb headers from Debian's libstb; the page compiles the
   two it uses itself. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
