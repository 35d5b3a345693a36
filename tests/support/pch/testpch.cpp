// The source the test framework's precompiled header is built with; the test
// executables reuse that header and link nothing of this.
