// Resource ids of the re-acquire dialog; shared by its .rc template and its window code.
#pragma once

#define IDD_GetAutoCADHandleForm 3100
#define IDC_Memo1 3101
#define IDC_GetAcad2000Button 3102
#define IDC_GetAcad2004Button 3103
#define IDC_CancelButton 3104
