// The floor for one --print call: a plain filter that reads the same input,
// reads its numbers and writes one line of them, linking nothing but libc.
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    char text[4097];
    const size_t size = fread(text, 1, sizeof text - 1, stdin);
    text[size] = '\0';
    unsigned bytes[16];
    int count = 0;
    for (char *at = text; *at && count < 16;) {
        char *end;
        const unsigned long value = strtoul(at, &end, 0);
        if (end == at) {
            ++at;
            continue;
        }
        bytes[count++] = (unsigned)(value & 0xFF);
        at = end;
    }
    for (int i = 0; i < count; ++i)
        printf(i ? ", 0x%02X" : "0x%02X", bytes[i]);
    printf("\n");
    return 0;
}
