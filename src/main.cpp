#include <cstdio>

// The program's entry; the viewer takes its place as it is built.
int main() {
  std::fputs("File viewer\r\nUsage VIEWER [filname.ext]\r\n\nMade by Tarnwick.\n\r", stdout);
  return 0;
}
