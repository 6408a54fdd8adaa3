// The source of the targets that make the suites' precompiled headers.
