// The plug-in file keeps the suppressions of its GUI kit to itself (it exports nothing else), so
// a host program that loads it under the leak checker names them: cairo and fontconfig keep their
// font configuration and face caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:cairo_toy_font_face_create\n";
}
