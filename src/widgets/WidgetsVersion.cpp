// Keeps the library non-empty until its first widget lands.
namespace tiravo_widgets_anchor { int anchor = 0; }
