<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>InputDestination</name>
    <message>
        <source>Input Destination</source>
        <translation>输入目标点</translation>
    </message>
    <message>
        <source>Please input the goal：</source>
        <translation>请输入目标点：</translation>
    </message>
    <message>
        <source>X：</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y：</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>NrvnSetMapIdForm</name>
    <message>
        <source>Set Map Id</source>
        <translation>设置地图 ID</translation>
    </message>
    <message>
        <source>Map File：</source>
        <translation>地图文件：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Current Map Id:</source>
        <translation>当前地图 ID：</translation>
    </message>
    <message>
        <source>New Map Id:</source>
        <translation>新地图 ID：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select a map file</source>
        <translation>选择地图文件</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Load nvcm error</source>
        <translation>加载 nvcm 文件出错</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No rectangle area map layer in this nvcm</source>
        <translation>此 nvcm 文件中没有矩形区域地图层</translation>
    </message>
    <message>
        <source>Invalid map id, please input an uuid</source>
        <translation>地图 ID 无效，请输入 UUID</translation>
    </message>
    <message>
        <source>New Map Id: %1</source>
        <translation>新地图 ID：%1</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>save nvcm successfully</source>
        <translation>保存 nvcm 文件成功</translation>
    </message>
    <message>
        <source>save to nvcm error</source>
        <translation>保存 nvcm 文件出错</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Area: %1</source>
        <translation>区域：%1</translation>
    </message>
    <message>
        <source>Width should be at least 0.02 m</source>
        <translation>宽度至少应为 0.02 米</translation>
    </message>
    <message>
        <source>Neighbor Robots</source>
        <translation>邻近机器人</translation>
    </message>
    <message>
        <source>Restricted Area</source>
        <translation>限行区域</translation>
    </message>
    <message>
        <source>Failed to add restricted area:%1</source>
        <translation>添加限行区域失败：%1</translation>
    </message>
    <message>
        <source>Failed to update restricted area:%1</source>
        <translation>更新限行区域失败：%1</translation>
    </message>
    <message>
        <source>Draw
Restricted Area</source>
        <translation>绘制
限行区域</translation>
    </message>
    <message>
        <source>Select
Restricted Area</source>
        <translation>选择
限行区域</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Erase
Restricted Area</source>
        <translation>擦除
限行区域</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>变换</translation>
    </message>
    <message>
        <source>Translate, Rotate, Scale</source>
        <translation>平移、旋转、缩放</translation>
    </message>
    <message>
        <source>Set
Map Id</source>
        <translation>设置
地图 ID</translation>
    </message>
    <message>
        <source>Clear
Restricted Area</source>
        <translation>清除
限行区域</translation>
    </message>
    <message>
        <source>Extra
Scheduling Points</source>
        <translation>额外
调度点</translation>
    </message>
    <message>
        <source>The number of schedule points reaches the maximum.</source>
        <translation>调度点数量已达上限。</translation>
    </message>
    <message>
        <source>rectangle is empty, can not add maintenance area</source>
        <translation>矩形为空，无法添加维护区域</translation>
    </message>
    <message>
        <source>Extra Scheduling Points</source>
        <translation>额外调度点</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The robot refused the change.</source>
        <translation>机器人拒绝了该更改。</translation>
    </message>
    <message>
        <source>Step: %1</source>
        <translation>步骤：%1</translation>
    </message>
    <message>
        <source>add a maintenance area</source>
        <translation>添加维护区域</translation>
    </message>
    <message>
        <source>move maintenance area %1</source>
        <translation>移动维护区域 %1</translation>
    </message>
</context>
<context>
    <name>RestrictedPointManagerWidget</name>
    <message>
        <source>right click to create Extra Schedule Points</source>
        <translation>右键单击创建额外调度点</translation>
    </message>
    <message>
        <source>Create Schedule Point</source>
        <translation>创建调度点</translation>
    </message>
    <message>
        <source>Move Schedule Point</source>
        <translation>移动调度点</translation>
    </message>
    <message>
        <source>Remove all Schedule Points</source>
        <translation>删除全部调度点</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>addRestrictedAreaDlg</name>
    <message>
        <source>Add Restricted Area</source>
        <translation>添加限行区域</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>起点：</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>终点：</translation>
    </message>
    <message>
        <source>Length：</source>
        <translation>长度：</translation>
    </message>
    <message>
        <source>Width：</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Robots Number Limit:</source>
        <translation>机器人数量上限：</translation>
    </message>
    <message>
        <source>Left Scheduling Points:</source>
        <translation>左侧调度点：</translation>
    </message>
    <message>
        <source>Auto Generated</source>
        <translation>自动生成</translation>
    </message>
    <message>
        <source>Right Scheduling Points:</source>
        <translation>右侧调度点：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source> m</source>
        <translation> m</translation>
    </message>
</context>
<context>
    <name>vemo::robot_platforms::objects::NrvnSetMapIdForm</name>
    <message>
        <source>Select a map file</source>
        <translation>选择地图文件</translation>
    </message>
</context>
</TS>
