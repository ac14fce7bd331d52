// Does nothing when called: an empty function with no parameters.
void zsGuiPlaceholder() {}
