// A face that writes the product's name itself.
// A comment may say "Quillmere".
static const wchar_t* const kTitle = L"Quillmere";
