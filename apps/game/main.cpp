// flipstep: the game in a desktop window. PLACEHOLDER: the desktop shell is being written.
int main() { return 0; }
